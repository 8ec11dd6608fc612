// The check of a voice pack's WAVE files: what the sound service takes,
// with every chunk inside the file, and no longer than the clip may be.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/voice_player.h"
#include "platform/wave.h"
#include "settings/SesParcalari.h"
#include "wave_images.h"

namespace {

using namespace wave;
using plat::CheckWave;
using plat::TWaveFault;

// Table-driven checks of CheckWave: each case pairs an image built in memory with the fault it
// must bring, and one parameterized test runs the table. For images that pass, the test also
// compares length and size, then parses the accepted bytes with ParseWave and expects the same
// layout, so the check and the parser cannot drift apart unnoticed. Plain tests cover the rounding
// of lengths and the built-in clips on disk. The table is judged against kLimit, in milliseconds;
// the plain tests pass limits of their own.
constexpr std::int64_t kLimit = 2000;

Format Misaligned() {
  Format f;
  // A default frame is one 16-bit mono sample, 2 bytes, so a block size of 4 contradicts the other
  // fields.
  f.BlockAlign = 4;
  return f;
}

// kFormat and kData must stay above kCases: objects in one source file are initialized in order of
// definition, and the table's images are built from both.
const Bytes kFormat = FormatBody({});
// 4410 frames of 2 bytes make 8820, so the case that declares 8821 bytes reaches exactly one byte
// past the end.
const Bytes kData = Samples({}, 4410);  // 100 ms

struct Case {
  const char* name;
  Bytes image;
  TWaveFault fault;
  std::int64_t lengthMs = 0;  // of a good image
};

// Grouped by outcome: accepted or too long, unsupported, damaged, empty. The limit is inclusive:
// at 44100 Hz, 88200 frames last 2000 ms and pass, while 88201 round up to 2001 ms and fail. The
// LIST chunk of 0xFFFFFFF8 bytes is there for overflow: with its 8-byte header a 32-bit sum would
// wrap to 0 and seem to fit.
const Case kCases[] = {
    {"16-bit mono", Image({}, 100), TWaveFault::None, 100},
    {"8-bit mono at 8000 Hz", Image(Pcm(1, 8000, 8), 250), TWaveFault::None, 250},
    {"16-bit stereo at 48000 Hz", Image(Pcm(2, 48000, 16), 1500), TWaveFault::None, 1500},
    {"8-bit stereo at 22050 Hz", Image(Pcm(2, 22050, 8), 40), TWaveFault::None, 40},
    {"exactly the limit", Image({}, 2000), TWaveFault::None, 2000},
    {"a frame over the limit", Riff({Chunk("fmt ", kFormat), Chunk("data", Samples({}, 88201))}),
     TWaveFault::TooLong},
    {"far over the limit", Image(Pcm(1, 8000, 8), 9000), TWaveFault::TooLong},
    {"odd chunk padded, before the data",
     Riff({Chunk("fmt ", kFormat), Chunk("LIST", Bytes(3, 'x')), Chunk("data", kData)}),
     TWaveFault::None, 100},
    {"odd chunk at the end without its pad",
     Riff({Chunk("fmt ", kFormat), Chunk("data", kData), Chunk("LIST", Bytes(3, 'x'), {}, false)}),
     TWaveFault::None, 100},
    {"a longer format chunk",
     Riff({Chunk("fmt ",
                 [] {
                   Bytes b = kFormat;
                   // Grows the 16-byte body to 18, so the data chunk is found only by stepping
                   // over the declared chunk size, not a fixed 16.
                   Put(b, 0, 2);  // cbSize
                   return b;
                 }()),
           Chunk("data", kData)}),
     TWaveFault::None, 100},
    {"bytes after the RIFF chunk",
     [] {
       Bytes b = Image({}, 100);
       // The RIFF size is left alone, so these four bytes lie outside the image and ImageSize must
       // be 4 less than the file.
       b.insert(b.end(), {'j', 'u', 'n', 'k'});
       return b;
     }(),
     TWaveFault::None, 100},

    {"nothing (an empty file)", {}, TWaveFault::Unsupported},
    {"no RIFF",
     [] {
       Bytes b = Image({}, 100);
       b[3] = 'X';
       return b;
     }(),
     TWaveFault::Unsupported},
    {"RIFF of another kind",
     [] {
       Bytes b = Image({}, 100);
       b[8] = 'A';
       return b;
     }(),
     TWaveFault::Unsupported},
    {"floating point", Image(Pcm(1, 44100, 32, 3), 100), TWaveFault::Unsupported},
    {"extensible format", Image(Pcm(1, 44100, 16, 0xFFFE), 100), TWaveFault::Unsupported},
    {"24-bit", Image(Pcm(1, 44100, 24), 100), TWaveFault::Unsupported},
    {"3 channels", Image(Pcm(3, 44100, 16), 100), TWaveFault::Unsupported},
    {"no channel", Image(Pcm(0, 44100, 16), 100), TWaveFault::Unsupported},
    {"7999 Hz", Image(Pcm(1, 7999, 16), 100), TWaveFault::Unsupported},
    {"48001 Hz", Image(Pcm(1, 48001, 16), 100), TWaveFault::Unsupported},

    {"data chunk running past the end", Riff({Chunk("fmt ", kFormat), Chunk("data", kData, 8821)}),
     TWaveFault::Damaged},
    {"data chunk of 4 GiB", Riff({Chunk("fmt ", kFormat), Chunk("data", kData, 0xFFFFFFFF)}),
     TWaveFault::Damaged},
    {"another chunk of 4 GiB before the data",
     Riff({Chunk("fmt ", kFormat), Chunk("LIST", Bytes(4), 0xFFFFFFF8), Chunk("data", kData)}),
     TWaveFault::Damaged},
    {"RIFF size past the end", Riff({Chunk("fmt ", kFormat), Chunk("data", kData)}, 0xFFFFFFFF),
     TWaveFault::Damaged},
    {"file cut in the data",
     [] {
       Bytes b = Image({}, 100);
       // The headers still declare the full sizes, so the data chunk now runs 10 bytes past the
       // end.
       b.resize(b.size() - 10);
       return b;
     }(),
     TWaveFault::Damaged},
    {"file cut in a chunk header",
     [] {
       Bytes b = Riff({Chunk("fmt ", kFormat), Chunk("data", kData)});
       b.insert(b.end(), {'L', 'I', 'S'});
       // Takes the three new bytes into the RIFF chunk; otherwise they would be bytes after it,
       // which are accepted. Only the low byte needs changing: 8856 is 0x2298, and adding 3 does
       // not carry.
       b[4] += 3;
       return b;
     }(),
     TWaveFault::Damaged},
    {"format chunk too short",
     Riff({Chunk("fmt ", Bytes(kFormat.begin(), kFormat.begin() + 14)), Chunk("data", kData)}),
     TWaveFault::Damaged},
    {"block size not the frame's", Image(Misaligned(), 100), TWaveFault::Damaged},
    {"no format chunk", Riff({Chunk("data", kData)}), TWaveFault::Damaged},
    {"no data chunk", Riff({Chunk("fmt ", kFormat)}), TWaveFault::Damaged},
    {"data before the format", Riff({Chunk("data", kData), Chunk("fmt ", kFormat)}),
     TWaveFault::Damaged},
    {"two data chunks", Riff({Chunk("fmt ", kFormat), Chunk("data", kData), Chunk("data", kData)}),
     TWaveFault::Damaged},
    {"two format chunks",
     Riff({Chunk("fmt ", kFormat), Chunk("fmt ", FormatBody(Pcm(1, 44100, 8))),
           Chunk("data", kData)}),
     TWaveFault::Damaged},

    {"no sample", Riff({Chunk("fmt ", kFormat), Chunk("data", {})}), TWaveFault::Empty},
    {"less than one frame",
     Riff({Chunk("fmt ", FormatBody(Pcm(2, 44100, 16))), Chunk("data", {1, 2})}),
     TWaveFault::Empty},
};

class WaveCheck : public ::testing::TestWithParam<Case> {};

TEST_P(WaveCheck, TakesOnlyWhatPlaysSafely) {
  const Case& c = GetParam();
  const auto check = CheckWave(c.image, kLimit);
  EXPECT_EQ(check.Fault, c.fault) << c.name;
  if (c.fault != TWaveFault::None) return;
  EXPECT_EQ(check.LengthMs, c.lengthMs) << c.name;
  // The case is recognized by its text, so renaming it in the table alone would make this expect 4
  // bytes too many.
  EXPECT_EQ(check.ImageSize,
            c.image.size() - (c.name == std::string("bytes after the RIFF chunk") ? 4 : 0))
      << c.name;
  // What the player finds in the image is what was checked.
  const auto layout = plat::ParseWave(std::span(c.image).first(check.ImageSize));
  // Must stop the test on failure, because the lines below dereference layout.
  ASSERT_TRUE(layout) << c.name;
  EXPECT_EQ(layout->DataOffset, check.DataOffset) << c.name;
  EXPECT_EQ(layout->DataSize, check.DataSize) << c.name;
  EXPECT_EQ(layout->Channels, check.Channels) << c.name;
  EXPECT_EQ(layout->BitsPerSample, check.BitsPerSample) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Images, WaveCheck, ::testing::ValuesIn(kCases));

// Rounding up keeps a clip that overruns by a fraction of a millisecond from passing as if it
// fitted.
TEST(WaveCheck, LengthCountsWholeFramesRoundedUp) {
  // 4411 frames at 44100 Hz: 100.02 ms, over a limit of 100.
  const Bytes image = Riff({Chunk("fmt ", kFormat), Chunk("data", Samples({}, 4411))});
  EXPECT_EQ(CheckWave(image, 101).LengthMs, 101);
  EXPECT_EQ(CheckWave(image, 100).Fault, TWaveFault::TooLong);
  // An odd byte after the last whole 16-bit frame is no sample.
  Bytes odd = kData;
  // 8821 bytes still hold 4410 whole frames, so the length stays 100 and does not round up to 101.
  odd.push_back(7);
  EXPECT_EQ(CheckWave(Riff({Chunk("fmt ", kFormat), Chunk("data", odd)}), 2000).LengthMs, 100);
}

// The built-in clips are what a pack's clips stand in for: each passes the
// check within its own clip's limit.
TEST(WaveCheck, EveryBuiltInClipPassesWithinItsLimit) {
  // Found from this source file's own path, so the source tree with its resources has to be there
  // when the test runs.
  const auto folder = std::filesystem::path(__FILE__).parent_path() / "../../resources/voice";
  for (const auto& parca : kSesParcalari) {
    std::ifstream in(folder / (std::to_string(parca.Numara) + ".wav"), std::ios::binary);
    ASSERT_TRUE(in) << parca.Numara;
    const Bytes image{std::istreambuf_iterator<char>(in), {}};
    const auto check = CheckWave(image, parca.SinirMs);
    EXPECT_EQ(check.Fault, TWaveFault::None) << parca.Numara;
    // CheckWave sets no such lower bound here; this catches a clip that is valid but cut to almost
    // nothing.
    EXPECT_GT(check.LengthMs, 100) << parca.Numara;
  }
}

}  // namespace
