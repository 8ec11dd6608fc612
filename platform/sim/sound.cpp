// The sound service and the program's WAVE resources.
#include "platform/sound.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/backend.h"
#include "platform/kernel.h"
#include "platform/sim/desktop.h"
#include "platform/voice_player.h"

namespace sim {
namespace detail {
namespace {

constexpr std::uint32_t kRate = 8000;
constexpr std::int16_t kFirstSample = 10000;

// One second of mono 16-bit PCM at 8 kHz, a falling saw from kFirstSample,
// with the clip's name in an INFO list after the samples.
std::vector<std::uint8_t> MadeClip(const std::string& name) {
  std::vector<std::int16_t> samples(kRate);
  for (std::uint32_t i = 0; i < kRate; ++i)
    samples[i] = static_cast<std::int16_t>(kFirstSample - static_cast<int>(i % 200) * 101);
  std::string title = name + '\0';
  if (title.size() % 2) title += '\0';
  std::vector<std::uint8_t> list = {'I', 'N', 'F', 'O'};
  const auto inam = plat::RiffChunk(
      "INAM", std::span(reinterpret_cast<const std::uint8_t*>(title.data()), title.size()));
  list.insert(list.end(), inam.begin(), inam.end());
  return plat::WaveImage(samples, kRate, plat::RiffChunk("LIST", list));
}

bool IsClipNumber(const std::string& name) {
  return name.size() > 1 && name[0] == '#' &&
         std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::int16_t FirstSample(std::span<const std::uint8_t> image, const plat::TWaveLayout& layout) {
  if (layout.DataSize < 2) return 0;
  return static_cast<std::int16_t>(image[layout.DataOffset] | image[layout.DataOffset + 1] << 8);
}

// The name and level of a clip from memory, told from the resources served:
// one of the same size whose bytes outside the samples are the same.
void Identify(SoundCall& call, const plat::TWaveLayout& layout) {
  for (const auto& [name, bytes] : Desktop().WaveResources) {
    if (bytes.size() != call.Data.size() ||
        !std::equal(bytes.begin(), bytes.begin() + layout.DataOffset, call.Data.begin()) ||
        !std::equal(bytes.begin() + layout.DataOffset + layout.DataSize, bytes.end(),
                    call.Data.begin() + layout.DataOffset + layout.DataSize))
      continue;
    call.Name = name;
    const int original = FirstSample(bytes, layout);
    call.Level =
        original == 0
            ? -1
            : static_cast<int>(std::lround(100.0 * FirstSample(call.Data, layout) / original));
    return;
  }
  call.Level = -1;
}

std::uint64_t LengthMs(const plat::TWaveLayout& layout) {
  return layout.BytesPerSecond ? layout.DataSize * 1000ull / layout.BytesPerSecond : 0;
}

// A new request stops the clip from memory still playing: until then the
// service may read it, so it must still hold what it held at its start.
void StopMemoryClip() {
  auto& d = Desktop();
  if (!d.MemoryPlaying) return;
  const auto& clip = *d.MemoryPlaying;
  if (d.Now < d.PlayingUntil &&
      std::memcmp(clip.Bytes, clip.Played.data(), clip.Played.size()) != 0)
    ++d.BrokenMemoryPlays;
  d.MemoryPlaying.reset();
}

}  // namespace
}  // namespace detail

using detail::Desktop;

std::vector<SoundCall>& Sounds() { return Desktop().Sounds; }
void SetSoundDevice(bool present) { Desktop().SoundDevice = present; }

void SetWaveResource(const std::string& name, std::vector<std::uint8_t> bytes) {
  Desktop().WaveResources[name] = std::move(bytes);
}

std::vector<std::uint8_t> WaveResource(const std::string& name) {
  const auto bytes = plat::backend::WaveResource(name.c_str(), plat::HInstance());
  return {bytes.begin(), bytes.end()};
}

int BrokenMemoryPlays() { return Desktop().BrokenMemoryPlays; }
int FileViews() { return Desktop().FileViews->Open; }
void RefuseFileViews(bool refused) { Desktop().FileViewsRefused = refused; }

}  // namespace sim

namespace plat {

using sim::detail::Desktop;

bool PlaySoundA(const char* name, ModuleHandle module, std::uint32_t flags) {
  auto& d = Desktop();
  sim::detail::StopMemoryClip();
  // A stop that finds nothing playing changes nothing anyone hears.
  const bool cuts = d.Now < d.PlayingUntil;
  d.PlayingUntil = 0;
  if (!name && !cuts) return true;
  sim::SoundCall call;
  call.At = d.Now;
  call.Flags = flags;
  call.Module = module;
  // The resource flag includes the memory flag: memory alone means an image.
  if ((flags & SND_RESOURCE_) != SND_MEMORY_) {
    call.Name = name ? name : "";
    if (name) {
      if (const auto layout = ParseWave(backend::WaveResource(name, module)))
        d.PlayingUntil = d.Now + sim::detail::LengthMs(*layout);
    }
  } else if (name) {
    // The image's size is read from its RIFF header, as the service reads it.
    std::uint32_t riff = 0;
    std::memcpy(&riff, name + 4, 4);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(name);
    call.Data.assign(bytes, bytes + riff + 8);
    if (const auto layout = ParseWave(call.Data)) {
      sim::detail::Identify(call, *layout);
      d.PlayingUntil = d.Now + sim::detail::LengthMs(*layout);
      d.MemoryPlaying = sim::detail::DesktopModel::MemoryClip{bytes, call.Data};
    }
  }
  call.Heard = d.SoundDevice;
  if (!call.Heard) {
    d.MemoryPlaying.reset();
    d.PlayingUntil = 0;
  }
  d.Sounds.push_back(std::move(call));
  // The asynchronous request returns true also without a device.
  return d.SoundDevice || (flags & SND_ASYNC_) != 0;
}

namespace backend {

std::span<const std::uint8_t> WaveResource(const char* name, ModuleHandle module) {
  auto& resources = Desktop().WaveResources;
  if (module != HInstance() || !name) return {};
  auto it = resources.find(name);
  if (it == resources.end()) {
    if (!sim::detail::IsClipNumber(name)) return {};
    it = resources.emplace(name, sim::detail::MadeClip(name)).first;
  }
  return it->second;
}

TFileView WaveFileView(const char* name, ModuleHandle module) {
  auto& d = Desktop();
  const auto image = WaveResource(name, module);
  if (image.empty() || d.FileViewsRefused) return {};
  // A view is a copy of the file's bytes here; letting it go while the
  // service may still read it breaks the clip as a freed copy would.
  ++d.FileViews->Open;
  const auto* copy = new std::vector<std::uint8_t>(image.begin(), image.end());
  std::weak_ptr<sim::detail::DesktopModel::FileViewCount> count = d.FileViews;
  std::shared_ptr<const void> view(copy, [count](const std::vector<std::uint8_t>* bytes) {
    if (const auto open = count.lock()) {
      --open->Open;
      auto& now = Desktop();
      if (now.MemoryPlaying && now.MemoryPlaying->Bytes == bytes->data() &&
          now.Now < now.PlayingUntil) {
        ++now.BrokenMemoryPlays;
        now.MemoryPlaying.reset();
      }
    }
    delete bytes;
  });
  return {std::move(view), *copy};
}

}  // namespace backend
}  // namespace plat
