// The voice clips travel inside Torvi_Saat.exe as WAVE resources. The clock asks the
// sound service for them by number and starts the next clip after a fixed duration
// whatever happens, so a clip that is missing, stored under another type or language,
// in a format the service does not take, or longer than its slot, spoils the spoken
// time. The chimes travel beside them; the clock starts a chime its length before
// the minute, so a chime must be exactly as long as the program takes it to be.
// These tests read the clips back out of the built exe named by BELMORA_EXE.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "app/Torvi_durations.h"
#include "settings/SesParcalariEk.h"
#include "settings/Zil.h"
#include "tests/unit/pe_resources.h"

namespace {

struct Layout {
  std::uint16_t channels;
  std::uint16_t block_align;
  std::uint32_t bytes_per_second;
};
constexpr Layout kStereo{2, 4, 176400};
constexpr Layout kMono{1, 2, 88200};

struct Clip {
  std::uint16_t number;
  Layout layout;
  std::int32_t scheduled_ms;  // what the program passes to SesCal with it
  bool exact = false;         // the program takes that for its length
};

// The layouts are the recordings'; the slots are the program's own.
constexpr Clip kClips[] = {
    {1, kStereo, RakamSuresi(1)},      {2, kStereo, RakamSuresi(2)},
    {3, kStereo, RakamSuresi(3)},      {4, kStereo, RakamSuresi(4)},
    {5, kStereo, RakamSuresi(5)},      {6, kStereo, RakamSuresi(6)},
    {7, kStereo, RakamSuresi(7)},      {8, kStereo, RakamSuresi(8)},
    {9, kStereo, RakamSuresi(9)},      {10, kStereo, RakamSuresi(10)},
    {20, kStereo, RakamSuresi(20)},    {30, kStereo, RakamSuresi(30)},
    {40, kStereo, RakamSuresi(40)},    {50, kStereo, RakamSuresi(50)},
    {100, kStereo, kGirisSesSuresi},   {500, kMono, kSabahSelamiSuresi},
    {501, kStereo, kKapanisSesSuresi}, {502, kMono, kOgleSelamiSuresi},
    {503, kMono, kAksamSelamiSuresi},  {504, kMono, kGeceSelamiSuresi},
    {505, kMono, kTekrarSesSuresi},    {506, kMono, kBeklemeSesSuresi},
    {507, kMono, kBeklemeSesSuresi},   {1000, kStereo, RakamSuresi(0)},
};

// The everyday wording's and the date's clips in their ranges, 16-bit mono,
// each within the step the clock gives it.
std::vector<Clip> LaterClips() {
  std::vector<Clip> clips;
  for (const TEkSesParcasi& p : kEkSesParcalari)
    clips.push_back({static_cast<std::uint16_t>(p.Parca.Numara), kMono, p.SureMs});
  return clips;
}

// The chimes in their own range, 16-bit mono.
std::vector<Clip> Chimes() {
  std::vector<Clip> chimes;
  for (const TYerlesikZil& z : kYerlesikZiller) chimes.push_back({z.Kaynak, kMono, z.Sure, true});
  chimes.push_back({kVurusKaynagi, kMono, kVurusSuresi, true});
  return chimes;
}

void PrintTo(const Clip& clip, std::ostream* os) {
  *os << "clip " << clip.number << ", " << clip.layout.channels << " channel(s), "
      << clip.scheduled_ms << " ms";
}

const pe::ResourceKey kWaveType = u"WAVE";

class VoiceResources : public testing::Test {
 protected:
  void SetUp() override {
    const char* exe = std::getenv("BELMORA_EXE");
    if (exe == nullptr || *exe == '\0') {
      GTEST_SKIP() << "BELMORA_EXE is not set: point it at a built Torvi_Saat.exe to check "
                      "the voice clips inside it";
    }
    if (!loaded_) loaded_ = pe::ReadResources(exe);
  }

  static std::vector<pe::Resource> Clips() {
    std::vector<pe::Resource> clips;
    std::copy_if(loaded_->begin(), loaded_->end(), std::back_inserter(clips),
                 [](const pe::Resource& r) { return r.type == kWaveType; });
    return clips;
  }

 private:
  // The exe is a few megabytes; parse it once for all tests.
  static inline std::optional<std::vector<pe::Resource>> loaded_;
};

TEST_F(VoiceResources, TheNamedTypeWaveHoldsExactlyTheClipAndChimeNumbersOnceEach) {
  // A clip is asked for as "#<number>", which only an integer identifier answers.
  std::vector<std::uint16_t> ids;
  for (const pe::Resource& r : Clips()) {
    if (const auto* id = std::get_if<std::uint16_t>(&r.name)) {
      ids.push_back(*id);
    } else {
      ADD_FAILURE() << "WAVE resource with a name instead of a number: " << pe::KeyText(r.name);
    }
  }
  std::sort(ids.begin(), ids.end());

  std::vector<std::uint16_t> expected;
  for (const Clip& c : kClips) expected.push_back(c.number);
  for (const Clip& c : LaterClips()) expected.push_back(c.number);
  for (const Clip& c : Chimes()) expected.push_back(c.number);
  std::sort(expected.begin(), expected.end());
  EXPECT_THAT(ids, testing::ElementsAreArray(expected));
}

TEST_F(VoiceResources, EveryClipIsLanguageNeutral) {
  // A clip under some language would be found only through the loader's fallback, which
  // follows the user's language settings; neutral clips are found the same way everywhere.
  for (const pe::Resource& r : Clips()) {
    EXPECT_EQ(r.language, 0) << "clip " << pe::KeyText(r.name);
  }
}

struct Chunk {
  std::string id;
  std::size_t offset;  // of the chunk's body
  std::uint32_t size;
};

std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | b[at + static_cast<std::size_t>(i)];
  return value;
}

// The chunks of a RIFF WAVE file, or nothing when the file is not exactly one complete
// RIFF WAVE: header, then chunks that fill it to the last byte.
std::optional<std::vector<Chunk>> WaveChunks(const std::vector<std::uint8_t>& b) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
      std::memcmp(b.data() + 8, "WAVE", 4) != 0 || Le(b, 4, 4) != b.size() - 8) {
    return std::nullopt;
  }
  std::vector<Chunk> chunks;
  std::size_t at = 12;
  while (at < b.size()) {
    if (b.size() - at < 8) return std::nullopt;
    const std::uint32_t size = Le(b, at + 4, 4);
    const std::size_t padded = std::size_t{size} + (size & 1);
    if (padded > b.size() - at - 8) return std::nullopt;
    chunks.push_back({std::string(b.begin() + static_cast<std::ptrdiff_t>(at),
                                  b.begin() + static_cast<std::ptrdiff_t>(at + 4)),
                      at + 8, size});
    at += 8 + padded;
  }
  return chunks;
}

class VoiceClip : public VoiceResources, public testing::WithParamInterface<Clip> {};

TEST_P(VoiceClip, IsACompletePcmWaveThatEndsWithinItsSlot) {
  const Clip clip = GetParam();
  const std::vector<pe::Resource> clips = Clips();
  const auto found = std::find_if(clips.begin(), clips.end(), [&](const pe::Resource& r) {
    return r.name == pe::ResourceKey(clip.number);
  });
  ASSERT_TRUE(found != clips.end()) << "no WAVE resource " << clip.number;
  const std::vector<std::uint8_t>& wav = found->data;

  const std::optional<std::vector<Chunk>> chunks = WaveChunks(wav);
  ASSERT_TRUE(chunks) << "not one complete RIFF WAVE file of " << wav.size() << " bytes";
  ASSERT_FALSE(chunks->empty());
  const Chunk& fmt = chunks->front();
  ASSERT_EQ(fmt.id, "fmt ");
  ASSERT_EQ(fmt.size, 16u);
  EXPECT_EQ(Le(wav, fmt.offset, 2), 1u) << "format tag: not PCM";
  EXPECT_EQ(Le(wav, fmt.offset + 2, 2), clip.layout.channels) << "channels";
  EXPECT_EQ(Le(wav, fmt.offset + 4, 4), 44100u) << "samples per second";
  EXPECT_EQ(Le(wav, fmt.offset + 8, 4), clip.layout.bytes_per_second) << "bytes per second";
  EXPECT_EQ(Le(wav, fmt.offset + 12, 2), clip.layout.block_align) << "block alignment";
  EXPECT_EQ(Le(wav, fmt.offset + 14, 2), 16u) << "bits per sample";

  const auto is_data = [](const Chunk& c) { return c.id == "data"; };
  EXPECT_EQ(std::count_if(chunks->begin(), chunks->end(), is_data), 1) << "data chunks";
  const auto data = std::find_if(chunks->begin(), chunks->end(), is_data);
  ASSERT_TRUE(data != chunks->end()) << "no data chunk";
  EXPECT_GT(data->size, 0u);
  EXPECT_EQ(data->size % clip.layout.block_align, 0u) << "a partial sample frame";
  // Compared without rounding: any part of a millisecond over the slot is cut off.
  ASSERT_GT(clip.scheduled_ms, 0) << "the program gives the clip no slot";
  EXPECT_LE(std::uint64_t{data->size} * 1000,
            static_cast<std::uint64_t>(clip.scheduled_ms) * clip.layout.bytes_per_second)
      << "plays " << data->size * 1000.0 / clip.layout.bytes_per_second << " ms, but the next "
      << "clip starts after " << clip.scheduled_ms << " ms";
  if (clip.exact) {
    EXPECT_EQ(std::uint64_t{data->size} * 1000,
              static_cast<std::uint64_t>(clip.scheduled_ms) * clip.layout.bytes_per_second)
        << "plays " << data->size * 1000.0 / clip.layout.bytes_per_second << " ms, but the "
        << "program times it as " << clip.scheduled_ms << " ms";
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, VoiceClip, testing::ValuesIn(kClips),
                         [](const testing::TestParamInfo<Clip>& info) {
                           return "Clip" + std::to_string(info.param.number);
                         });
INSTANTIATE_TEST_SUITE_P(Later, VoiceClip, testing::ValuesIn(LaterClips()),
                         [](const testing::TestParamInfo<Clip>& info) {
                           return "Clip" + std::to_string(info.param.number);
                         });
INSTANTIATE_TEST_SUITE_P(Chimes, VoiceClip, testing::ValuesIn(Chimes()),
                         [](const testing::TestParamInfo<Clip>& info) {
                           return "Chime" + std::to_string(info.param.number);
                         });

}  // namespace
