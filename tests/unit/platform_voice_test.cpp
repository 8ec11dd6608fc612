// The program's own voice volume: scaled copies of the WAVE clips, and how
// they are handed to the sound service.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/sound.h"
#include "platform/voice_player.h"
#include "sim_fixture.h"

namespace {

using namespace plat;
using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void Chunk(Bytes& b, const char* tag, const Bytes& body, std::uint32_t size) {
  b.insert(b.end(), tag, tag + 4);
  Put32(b, size);
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() % 2) b.push_back(0);
}
void Chunk(Bytes& b, const char* tag, const Bytes& body) {
  Chunk(b, tag, body, static_cast<std::uint32_t>(body.size()));
}

Bytes Format(std::uint16_t tag, std::uint16_t bits) {
  Bytes f;
  Put16(f, tag);
  Put16(f, 1);
  Put32(f, 8000);
  Put32(f, 8000u * bits / 8);
  Put16(f, static_cast<std::uint16_t>(bits / 8));
  Put16(f, bits);
  return f;
}

Bytes Samples(const std::vector<int>& samples) {
  Bytes b;
  for (int s : samples) Put16(b, static_cast<std::uint16_t>(s));
  return b;
}

// A RIFF WAVE image; an odd-sized chunk before the format and a list after
// the samples, which a copy must keep as they are.
struct Wave {
  std::uint16_t Tag = 1;
  std::uint16_t Bits = 16;
  Bytes Data = Samples({});
  std::uint32_t DeclaredDataSize = 0;  // 0: the size of Data
  bool WithFormat = true;
  bool WithData = true;

  Bytes Image() const {
    Bytes body;
    body.insert(body.end(), {'W', 'A', 'V', 'E'});
    Chunk(body, "junk", {1, 2, 3});
    if (WithFormat) Chunk(body, "fmt ", Format(Tag, Bits));
    if (WithData)
      Chunk(body, "data", Data,
            DeclaredDataSize ? DeclaredDataSize : static_cast<std::uint32_t>(Data.size()));
    Chunk(body, "LIST", {'I', 'N', 'F', 'O', 'x', 'y'});
    Bytes image;
    Chunk(image, "RIFF", body);
    return image;
  }
};

std::vector<int> SamplesOf(const Bytes& image) {
  const auto layout = ParseWave(image);
  std::vector<int> samples;
  for (std::size_t at = layout->DataOffset; at + 1 < layout->DataOffset + layout->DataSize; at += 2)
    samples.push_back(static_cast<std::int16_t>(image[at] | image[at + 1] << 8));
  return samples;
}

const std::vector<int> kSamples = {0, 1, -1, 3, -3, 100, -100, 32767, -32768};

struct ScaleCase {
  int Level;
  std::vector<int> Expected;
};

class Scaling : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(Scaling, EverySampleIsScaledAndRoundedHalvesAwayFromZero) {
  const Bytes image = Wave{.Data = Samples(kSamples)}.Image();
  const auto scaled = ScaledWave(image, GetParam().Level);
  ASSERT_TRUE(scaled);
  EXPECT_EQ(SamplesOf(*scaled), GetParam().Expected);
  // Only the samples change.
  ASSERT_EQ(scaled->size(), image.size());
  const auto layout = ParseWave(image);
  EXPECT_TRUE(std::equal(image.begin(), image.begin() + layout->DataOffset, scaled->begin()));
  const auto after = layout->DataOffset + layout->DataSize;
  EXPECT_TRUE(std::equal(image.begin() + after, image.end(), scaled->begin() + after));
}

INSTANTIATE_TEST_SUITE_P(Levels, Scaling,
                         ::testing::Values(ScaleCase{100, kSamples},
                                           ScaleCase{50, {0, 1, -1, 2, -2, 50, -50, 16384, -16384}},
                                           ScaleCase{33, {0, 0, 0, 1, -1, 33, -33, 10813, -10813}},
                                           ScaleCase{1, {0, 0, 0, 0, 0, 1, -1, 328, -328}},
                                           ScaleCase{0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
                                           ScaleCase{150,
                                                     kSamples},  // beyond the ends: the nearest end
                                           ScaleCase{-20, {0, 0, 0, 0, 0, 0, 0, 0, 0}}));

TEST(ScaledWave, ADataChunkLongerThanTheImageIsScaledAsFarAsItGoes) {
  Wave wave{.Data = Samples({1000, -1000, 7}), .DeclaredDataSize = 4000};
  Bytes image = wave.Image();
  // The list after the samples is cut off with the rest.
  const auto layout = ParseWave(image);
  image.resize(layout->DataOffset + 5);  // two samples and one byte of a third
  const auto scaled = ScaledWave(image, 50);
  ASSERT_TRUE(scaled);
  ASSERT_EQ(scaled->size(), image.size());
  EXPECT_EQ(SamplesOf(*scaled), (std::vector<int>{500, -500}));
  EXPECT_EQ(scaled->back(), image.back());
}

TEST(ScaledWave, EightBitSamplesAreUnsignedAroundTheirSilence) {
  // 128 is silence: 0 and 255 are the loudest, below and above it.
  const Bytes image = Wave{.Bits = 8, .Data = {0, 1, 127, 128, 129, 131, 200, 255}}.Image();
  const auto layout = ParseWave(image);
  const auto scaled = ScaledWave(image, 50);
  ASSERT_TRUE(scaled);
  ASSERT_EQ(scaled->size(), image.size());
  const Bytes samples(scaled->begin() + layout->DataOffset,
                      scaled->begin() + layout->DataOffset + layout->DataSize);
  EXPECT_EQ(samples, (Bytes{64, 64, 127, 128, 129, 130, 164, 192}));
  EXPECT_TRUE(std::equal(image.begin(), image.begin() + layout->DataOffset, scaled->begin()));
  EXPECT_EQ(ScaledWave(image, 100), image);
  const auto silent = ScaledWave(image, 0);
  EXPECT_TRUE(std::all_of(silent->begin() + layout->DataOffset,
                          silent->begin() + layout->DataOffset + layout->DataSize,
                          [](std::uint8_t s) { return s == 128; }));
}

TEST(ScaledWave, OnlyEightAndSixteenBitPcmIsScaled) {
  struct Case {
    const char* What;
    Bytes Image;
  } cases[] = {
      {"24-bit PCM", Wave{.Bits = 24, .Data = Bytes(6, 1)}.Image()},
      {"float samples", Wave{.Tag = 3, .Bits = 32, .Data = Bytes(8, 1)}.Image()},
      {"no format chunk", Wave{.Data = Samples({5}), .WithFormat = false}.Image()},
      {"no data chunk", Wave{.WithData = false}.Image()},
      {"not RIFF", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
      {"too short", Bytes{'R', 'I', 'F', 'F'}},
      {"empty", Bytes{}},
  };
  for (const auto& c : cases) EXPECT_FALSE(ScaledWave(c.Image, 50)) << c.What;
}

class VoicePlayer : public SimTest {
 protected:
  static const sim::SoundCall& Last() { return sim::Sounds().back(); }
};

TEST_F(VoicePlayer, AtFullLevelTheClipPlaysAsItIsThroughAViewOfTheFile) {
  TVoicePlayer player;
  EXPECT_TRUE(player.Play("#504", HInstance(), 100));
  EXPECT_TRUE(player.Play("#1", HInstance(), 250));
  ASSERT_EQ(sim::Sounds().size(), 2u);
  for (const auto& call : sim::Sounds()) {
    EXPECT_EQ(call.Flags, SND_MEMORY_ | SND_ASYNC_);
    EXPECT_EQ(call.Data, sim::WaveResource(call.Name));
  }
  EXPECT_EQ(sim::Sounds()[0].Name, "#504");
  EXPECT_EQ(sim::Sounds()[1].Name, "#1");
  // The view of the clip before went with the request that stopped it.
  EXPECT_EQ(sim::FileViews(), 1);
  EXPECT_EQ(sim::BrokenMemoryPlays(), 0);
}

TEST_F(VoicePlayer, WithoutAViewOfTheFileTheModulesOwnResourcePlays) {
  sim::RefuseFileViews(true);
  TVoicePlayer player;
  EXPECT_TRUE(player.Play("#504", HInstance(), 100));
  EXPECT_EQ(Last().Flags, SND_RESOURCE_ | SND_ASYNC_);
  EXPECT_EQ(Last().Module, HInstance());
  EXPECT_EQ(Last().Name, "#504");
  EXPECT_TRUE(player.Play("#100", HInstance(), 50));
  EXPECT_EQ(Last().Flags, SND_MEMORY_ | SND_ASYNC_);
  EXPECT_EQ(Last().Data, *ScaledWave(sim::WaveResource("#100"), 50));
}

// What a clip leaves behind at rest: nothing, once it has surely ended.
TEST_F(VoicePlayer, AClipIsLetGoOnlyOnceItHasEndedAndThenNothingOfItStays) {
  struct Case {
    const char* What;
    int Level;
    int ViewsWhilePlaying;  // a scaled copy needs the view only to be made
  } cases[] = {{"as it is", 100, 1}, {"a scaled copy", 40, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TVoicePlayer player;
    player.Play("#100", HInstance(), c.Level);  // one second long
    const auto sounds = sim::Sounds().size();
    EXPECT_EQ(sim::FileViews(), c.ViewsWhilePlaying);
    sim::Advance(1000 + TVoicePlayer::kReleaseAfterMs - 1);
    EXPECT_TRUE(player.ReleaseEnded());
    sim::Advance(1);
    EXPECT_FALSE(player.ReleaseEnded());
    EXPECT_EQ(sim::FileViews(), 0);
    // It was heard to its end: nothing was cut, nothing read after it went.
    EXPECT_EQ(sim::Sounds().size(), sounds);
    EXPECT_EQ(sim::BrokenMemoryPlays(), 0);
    sim::Advance(60000);
  }
}

TEST_F(VoicePlayer, AnImageIsLetGoAfterItsEndTooAndAClipPlayingNever) {
  TVoicePlayer player;
  auto image =
      std::make_shared<const Bytes>(Wave{.Data = Samples(std::vector<int>(4000, 9))}.Image());
  player.PlayImage(image, 100);  // half a second at 8 kHz
  sim::Advance(500 + TVoicePlayer::kReleaseAfterMs);
  player.ReleaseEnded();
  EXPECT_EQ(image.use_count(), 1);
  // Asked for while a clip plays, it keeps it.
  player.Play("#100", HInstance(), 100);
  sim::Advance(999);
  EXPECT_TRUE(player.ReleaseEnded());
  EXPECT_EQ(sim::FileViews(), 1);
  player.Play("#2", HInstance(), 100);
  EXPECT_EQ(sim::BrokenMemoryPlays(), 0);
}

TEST_F(VoicePlayer, BelowFullLevelAScaledCopyPlaysFromMemory) {
  TVoicePlayer player;
  for (const int level : {50, 0, 99}) {
    sim::Advance(100);
    EXPECT_TRUE(player.Play("#100", HInstance(), level));
    EXPECT_EQ(Last().Flags, SND_MEMORY_ | SND_ASYNC_);
    EXPECT_EQ(Last().Module, ModuleHandle{});
    EXPECT_EQ(Last().Name, "#100");
    EXPECT_EQ(Last().Level, level);
    EXPECT_EQ(Last().Data, *ScaledWave(sim::WaveResource("#100"), level));
  }
  player.Play("#7", HInstance(), -5);
  EXPECT_EQ(Last().Name, "#7");
  EXPECT_EQ(Last().Level, 0);
}

TEST_F(VoicePlayer, EachRequestScalesTheClipAnew) {
  // No copy is kept for later: changing the resource behind the player's
  // back shows in the very next request, at the same level too.
  TVoicePlayer player;
  const Bytes first = Wave{.Data = Samples({2000, -2000})}.Image();
  const Bytes second = Wave{.Data = Samples({4000, -4000})}.Image();
  sim::SetWaveResource("#9", first);
  player.Play("#9", HInstance(), 50);
  EXPECT_EQ(SamplesOf(Last().Data), (std::vector<int>{1000, -1000}));
  sim::SetWaveResource("#9", second);
  player.Play("#9", HInstance(), 50);
  EXPECT_EQ(SamplesOf(Last().Data), (std::vector<int>{2000, -2000}));
  player.Play("#9", HInstance(), 25);
  EXPECT_EQ(SamplesOf(Last().Data), (std::vector<int>{1000, -1000}));
}

TEST_F(VoicePlayer, ACopyStaysWhileTheServiceMayStillPlayIt) {
  TVoicePlayer player;
  // The copy playing must outlast the request that stops it.
  for (const int level : {50, 40, 30, 20}) {
    player.Play(level % 20 ? "#100" : "#501", HInstance(), level);
    sim::Advance(200);
  }
  player.Play("#2", HInstance(), 100);
  player.Play("#3", HInstance(), 10);
  EXPECT_EQ(sim::BrokenMemoryPlays(), 0);
}

TEST_F(VoicePlayer, APlayerThatGoesStopsTheCopyItPlays) {
  {
    TVoicePlayer player;
    player.Play("#100", HInstance(), 30);
  }
  ASSERT_EQ(sim::Sounds().size(), 2u);
  EXPECT_EQ(Last().Name, "");
  EXPECT_EQ(Last().Flags, 0u);
  EXPECT_EQ(sim::BrokenMemoryPlays(), 0);
  {
    // The same for the clip as it is, read through its view.
    TVoicePlayer player;
    player.Play("#100", HInstance(), 100);
  }
  ASSERT_EQ(sim::Sounds().size(), 4u);
  EXPECT_EQ(Last().Flags, 0u);
  EXPECT_EQ(sim::FileViews(), 0);
  EXPECT_EQ(sim::BrokenMemoryPlays(), 0);
}

TEST_F(VoicePlayer, AClipThatCannotBeScaledPlaysAsItIs) {
  TVoicePlayer player;
  sim::SetWaveResource("#8", Wave{.Tag = 3, .Bits = 32, .Data = Bytes(8, 1)}.Image());
  player.Play("#8", HInstance(), 50);
  EXPECT_EQ(Last().Name, "#8");
  EXPECT_EQ(Last().Data, sim::WaveResource("#8"));
  // A name without a resource is the service's to tell.
  player.Play("#notthere", HInstance(), 50);
  EXPECT_EQ(Last().Name, "#notthere");
  EXPECT_EQ(Last().Flags, SND_RESOURCE_ | SND_ASYNC_);
}

TEST_F(VoicePlayer, AnImageFromMemoryPlaysItselfOrAScaledCopyOfIt) {
  struct Case {
    std::uint16_t Bits;
    Bytes Data;
    int Level;
    Bytes Heard;
  } cases[] = {
      {16, Samples({2000, -2000}), 100, Samples({2000, -2000})},
      {16, Samples({2000, -2000}), 25, Samples({500, -500})},
      {8, {28, 228}, 100, {28, 228}},
      {8, {28, 228}, 50, {78, 178}},
  };
  TVoicePlayer player;
  for (const auto& c : cases) {
    auto image = std::make_shared<const Bytes>(Wave{.Bits = c.Bits, .Data = c.Data}.Image());
    const Bytes original = *image;
    EXPECT_TRUE(player.PlayImage(image, c.Level));
    EXPECT_EQ(Last().Flags, SND_MEMORY_ | SND_ASYNC_);
    const auto layout = ParseWave(Last().Data);
    ASSERT_TRUE(layout);
    EXPECT_EQ(Bytes(Last().Data.begin() + layout->DataOffset,
                    Last().Data.begin() + layout->DataOffset + layout->DataSize),
              c.Heard)
        << c.Bits << "-bit at " << c.Level;
    EXPECT_EQ(*image, original);  // the pack's own bytes stay as loaded
    // At full level the image itself is shared, not copied.
    EXPECT_EQ(image.use_count(), c.Level == 100 ? 2 : 1);
    // Whoever loaded it may let it go while it plays.
    image.reset();
    sim::Advance(50);
  }
  player.Play("#2", HInstance(), 100);
  EXPECT_EQ(sim::BrokenMemoryPlays(), 0);
}

}  // namespace
