// What the clock says for one minute, as a WAVE file a listener can be given:
// the clock runs on the simulated desktop to the moment the user asks for the
// time ("Saati Söyle..!" in the tray menu), and the clips the simulated sound
// service was handed are laid out at the virtual milliseconds they were
// handed at, each cut by the next request as the real service cuts it, with
// half a second of silence on each side (a recogniser invents words for
// silence it is not given, and drops audio too short to hold a sentence).
//
//   readback_render (--time HH:MM | --date YYYY-MM-DD) --out FILE.wav
//                   [--ini FILE] [--pack DIR] [--voice DIR] [--rate HZ]
//
// --time   the minute spoken (on 31 December 2026, a Thursday)
// --date   the date asked for with "Tarihi Söyle", at 14:20 of that day
// --ini    the INI file beside the exe, as the user would keep it
// --pack   a voice pack's folder (its N.wav files), chosen in place of any
//          pack the INI file names
// --voice  the built-in clips' folder, N.wav (default: the tree's resources/voice)
// --rate   the output's sample rate (default 22050), 16-bit mono
//
// Prints each clip it rendered ("ms clip", the pack's clips as "pack N") on
// standard output. Exit 0 when written, 1 when the clock said nothing or a
// file failed, 2 for a command line it cannot follow or a request the clock
// does not have.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/Torvi.h"
#include "bench/bench_desktop.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/menu.h"
#include "platform/sim/sim.h"
#include "platform/text.h"
#include "platform/wave.h"
#include "settings/SesPaketi.h"

#ifndef BELMORA_SOURCE_DIR
#define BELMORA_SOURCE_DIR "."
#endif

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr double kMsPerDay = 86400000.0;
constexpr int kSilenceMs = 500;
constexpr std::int64_t kNoLimit = 24 * 3600 * 1000LL;  // no clip is refused for its length
// The folder the given pack is copied to beside the simulated exe: a plain
// name the clock accepts, whatever the pack's own folder is called.
constexpr const char* kPackFolder = "Dinlenen";
// Longer than any run the clock makes (a date asked for during a run waits for it).
constexpr std::uint64_t kLongestRunMs = 90000;

struct Options {
  std::optional<int> minute;  // of the day
  std::optional<int> year, month, day;
  std::string out, ini, pack, voice = std::string(BELMORA_SOURCE_DIR) + "/resources/voice";
  int rate = 22050;
};

[[noreturn]] void Usage(const std::string& why) {
  std::fprintf(stderr,
               "readback_render: %s\n"
               "usage: readback_render (--time HH:MM | --date YYYY-MM-DD) --out FILE.wav\n"
               "                       [--ini FILE] [--pack DIR] [--voice DIR] [--rate HZ]\n",
               why.c_str());
  std::exit(2);
}

int Field(std::string_view text, std::size_t at, std::size_t length, int most) {
  int n = 0;
  for (std::size_t i = at; i < at + length; ++i) {
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return -1;
    n = n * 10 + (text[i] - '0');
  }
  return n <= most ? n : -1;
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) Usage(std::string(arg) + " needs a value");
    const std::string value = argv[++i];
    if (arg == "--time") {
      const int h = Field(value, 0, 2, 23), m = Field(value, 3, 2, 59);
      if (value.size() != 5 || value[2] != ':' || h < 0 || m < 0) Usage("not a time: " + value);
      o.minute = h * 60 + m;
    } else if (arg == "--date") {
      const int y = Field(value, 0, 4, 9999), m = Field(value, 5, 2, 12),
                d = Field(value, 8, 2, 31);
      if (value.size() != 10 || value[4] != '-' || value[7] != '-' || y < 1900 || m < 1 || d < 1)
        Usage("not a date: " + value);
      int yy, mm, dd;
      plat::DecodeDate(plat::EncodeDateTime(y, m, d, 0, 0, 0), yy, mm, dd);
      if (dd != d) Usage("no such day: " + value);
      o.year = y, o.month = m, o.day = d;
    } else if (arg == "--out") {
      o.out = value;
    } else if (arg == "--ini") {
      o.ini = value;
    } else if (arg == "--pack") {
      o.pack = value;
    } else if (arg == "--voice") {
      o.voice = value;
    } else if (arg == "--rate") {
      o.rate = std::atoi(value.c_str());
      if (o.rate < 8000 || o.rate > 96000) Usage("rate out of 8000 to 96000: " + value);
    } else {
      Usage("unknown option " + std::string(arg));
    }
  }
  if (o.minute.has_value() == o.year.has_value()) Usage("give one of --time and --date");
  if (o.out.empty()) Usage("--out is missing");
  return o;
}

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), {}};
}

// A clip's samples as mono floats at its own rate.
struct Clip {
  std::vector<float> samples;
  int rate = 0;
};

Clip Decode(const Bytes& image, const std::string& what) {
  const plat::TWaveCheck w = plat::CheckWave(image, kNoLimit);
  if (!w) throw std::runtime_error("not a clip the sound service plays: " + what);
  Clip c;
  c.rate = static_cast<int>(w.SamplesPerSec);
  const std::size_t width = w.BitsPerSample / 8, frame = width * w.Channels;
  for (std::size_t at = w.DataOffset; at + frame <= w.DataOffset + w.DataSize; at += frame) {
    float sum = 0;
    for (std::size_t ch = 0; ch < w.Channels; ++ch) {
      const std::uint8_t* p = image.data() + at + ch * width;
      sum += width == 1 ? (p[0] - 128) / 128.0f
                        : static_cast<std::int16_t>(p[0] | p[1] << 8) / 32768.0f;
    }
    c.samples.push_back(sum / static_cast<float>(w.Channels));
  }
  return c;
}

// Band-limited resampling (a Hann-windowed sinc, cut off below the lower
// Nyquist frequency), so that a 44.1 kHz clip taken down to the recogniser's
// rate brings no aliases of its sibilants along.
std::vector<float> Resample(const Clip& c, int rate) {
  if (c.rate == rate) return c.samples;
  const double step = static_cast<double>(c.rate) / rate;
  const double cutoff = std::min(1.0, 1.0 / step);  // of the input's Nyquist
  constexpr int kZeros = 16;
  const double half = kZeros / cutoff;  // input samples each side
  const auto n = static_cast<std::size_t>(std::floor(c.samples.size() / step));
  std::vector<float> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double centre = i * step;
    const auto first = static_cast<std::int64_t>(std::ceil(centre - half));
    const auto last = static_cast<std::int64_t>(std::floor(centre + half));
    double sum = 0;
    for (std::int64_t k = std::max<std::int64_t>(first, 0);
         k <= std::min<std::int64_t>(last, static_cast<std::int64_t>(c.samples.size()) - 1); ++k) {
      const double x = (k - centre) * cutoff;
      const double sinc = x == 0 ? 1 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
      const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * (k - centre) / half);
      sum += c.samples[static_cast<std::size_t>(k)] * sinc * window * cutoff;
    }
    out[i] = static_cast<float>(sum);
  }
  return out;
}

void Put(std::string& b, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b += static_cast<char>(v >> (8 * i));
}

void WriteWave(const std::string& path, const std::vector<float>& samples, int rate) {
  std::string b = "RIFF";
  Put(b, static_cast<std::uint32_t>(36 + samples.size() * 2), 4);
  b += "WAVEfmt ";
  Put(b, 16, 4);
  Put(b, 1, 2);  // PCM
  Put(b, 1, 2);  // mono
  Put(b, static_cast<std::uint32_t>(rate), 4);
  Put(b, static_cast<std::uint32_t>(rate * 2), 4);
  Put(b, 2, 2);
  Put(b, 16, 2);
  b += "data";
  Put(b, static_cast<std::uint32_t>(samples.size() * 2), 4);
  for (const float s : samples)
    Put(b, static_cast<std::uint16_t>(std::lround(std::clamp(s, -1.0f, 32767.0f / 32768) * 32768)),
        2);
  std::ofstream out(path, std::ios::binary);
  if (!(out << b)) throw std::runtime_error("cannot write " + path);
}

// The built-in clips as the exe holds them, in place of the simulated
// desktop's made-up ones.
void ServeBuiltInVoice(const fs::path& folder) {
  int served = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() != ".wav" || stem.empty() ||
        !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    sim::SetWaveResource("#" + stem, ReadFile(entry.path()));
    ++served;
  }
  if (served == 0) throw std::runtime_error("no N.wav clips in " + folder.string());
}

plat::TMenuItem* MenuItem(const char* caption) {
  for (auto* item : frmAna->TrayPopup->Items)
    if (item->Caption == plat::Ansi(caption)) return item;
  return nullptr;
}

void RunTo(plat::TDateTime wall) {
  sim::Advance(static_cast<std::uint64_t>(
      std::max<long long>(0, std::llround((wall - sim::WallClockAt(sim::Now())) * kMsPerDay))));
}

// A request the clock does not have (yet).
struct NotSupported : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A clip the service played, from its request to where the next cut it.
struct Played {
  std::uint64_t at = 0, until = 0;
  std::string name;  // "#100", or "pack 100" for the pack's clip
  Clip clip;
};

// What the service was handed: a clip from memory carries its bytes, one
// played by name is the module's resource.
Bytes BytesOf(const sim::SoundCall& s) {
  return s.Data.empty() ? sim::WaveResource(s.Name) : s.Data;
}
std::uint64_t EndOf(const sim::SoundCall& s) {
  const plat::TWaveCheck w = plat::CheckWave(BytesOf(s), kNoLimit);
  return s.At + static_cast<std::uint64_t>(w ? w.LengthMs : 0);
}

std::string NameOf(const sim::SoundCall& s) {
  if (!s.Name.empty()) return s.Name;
  for (const auto& [numara, ses] : frmAna->Sesler.Paket().Sesler)
    if (ses.Goruntu && *ses.Goruntu == s.Data) return "pack " + std::to_string(numara);
  return "pack ?";
}

// Runs the clock from ten seconds before `ask` to the end of what the
// request makes it say, and returns what it played from the request on.
std::vector<Played> Listen(plat::TDateTime ask, const char* caption, bool pack) {
  // The clock starts between two of the system's clock ticks, as a real start does.
  sim::SetWallClock(ask - 10123.0 / kMsPerDay);
  auto app = std::make_unique<plat::TApplication>();
  TorviSaat(*app);
  if (!frmAna->Sesler.Rapor().empty())
    std::fprintf(stderr, "readback_render: the clock reports: %s\n",
                 plat::Utf8(frmAna->Sesler.Rapor()).c_str());
  if (pack && frmAna->Sesler.Paket().Sesler.empty())
    throw std::runtime_error("the clock took no clip of the pack given");
  RunTo(ask);
  plat::TMenuItem* item = MenuItem(caption);
  if (!item) throw NotSupported(std::string("the clock's tray menu has no \"") + caption + "\"");
  const std::size_t first = sim::Sounds().size();
  item->Click();
  // Done once something played, the sequencer has stopped and the last
  // clip has had time to end.
  const std::uint64_t start = sim::Now();
  while (sim::Now() - start < kLongestRunMs) {
    sim::Advance(100);
    if (sim::Sounds().size() > first && !frmAna->tmrSaatOku->Enabled() &&
        sim::Now() >= EndOf(sim::Sounds().back()))
      break;
  }
  std::vector<Played> played;
  for (std::size_t i = first; i < sim::Sounds().size(); ++i) {
    const auto& s = sim::Sounds()[i];
    if (!played.empty()) played.back().until = std::min(played.back().until, s.At);
    if (s.Name.empty() && s.Data.empty()) continue;  // a stop
    played.push_back({s.At, UINT64_MAX, NameOf(s), Decode(BytesOf(s), NameOf(s))});
  }
  ResetProgramState();
  return played;
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  try {
    std::string ini;
    if (!o.pack.empty()) ini = std::string("[Ses]\r\nPaket=") + kPackFolder + "\r\n";
    if (!o.ini.empty()) {
      const Bytes text = ReadFile(o.ini);
      ini.append(text.begin(), text.end());
    }
    // The first [Ses] Paket= of the file is the one read, so the pack given
    // here wins over one the INI file names.
    const TBenchDesktop desktop(1, false, 0, ini);
    sim::SetTimerLateness(nullptr);
    ServeBuiltInVoice(o.voice);
    if (!o.pack.empty()) {
      // The folder beside the simulated exe, whose path is the test machine's.
      std::string beside = ProgramSesKlasoru();
      std::replace(beside.begin(), beside.end(), '\\', '/');
      const fs::path into = fs::path(beside) / kPackFolder;
      fs::create_directories(into);
      for (const auto& entry : fs::directory_iterator(o.pack))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), into / entry.path().filename());
    }
    // Asked half a second before the minute, the clock speaks it from its
    // second 00 on, as it would on its schedule.
    const bool date = o.year.has_value();
    const plat::TDateTime ask =
        date ? plat::EncodeDateTime(*o.year, *o.month, *o.day, 14, 20, 0) - 500.0 / kMsPerDay
             : plat::EncodeDateTime(2026, 12, 31, 0, 0, 0) + *o.minute / 1440.0 - 500.0 / kMsPerDay;
    const std::vector<Played> played =
        Listen(ask, date ? "Tarihi Söyle" : "Saati Söyle..!", !o.pack.empty());
    if (played.empty()) {
      std::fprintf(stderr, "readback_render: the clock said nothing\n");
      return 1;
    }
    const std::uint64_t t0 = played.front().at;
    std::vector<float> mix;
    for (const auto& p : played) {
      const std::vector<float> s = Resample(p.clip, o.rate);
      const auto from = static_cast<std::size_t>((p.at - t0 + kSilenceMs) * o.rate / 1000);
      std::size_t length = s.size();
      if (p.until != UINT64_MAX)
        length = std::min<std::size_t>(length, (p.until - p.at) * o.rate / 1000);
      if (mix.size() < from + length) mix.resize(from + length);
      std::copy_n(s.begin(), length, mix.begin() + static_cast<std::ptrdiff_t>(from));
      std::printf("%llu %s\n", static_cast<unsigned long long>(p.at - t0), p.name.c_str());
    }
    mix.resize(mix.size() + static_cast<std::size_t>(kSilenceMs * o.rate / 1000));
    WriteWave(o.out, mix, o.rate);
  } catch (const NotSupported& e) {
    std::fprintf(stderr, "readback_render: not supported yet: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "readback_render: %s\n", e.what());
    return 1;
  }
  return 0;
}
