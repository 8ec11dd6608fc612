// RIFF WAVE images: one reader, which walks an image's chunks as the sound
// service does, and one writer, for the images the program makes itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace plat {

// Where the parts of a RIFF WAVE image lie, and what its format says.
struct TWaveLayout {
  std::uint16_t FormatTag = 0;  // 1: PCM
  std::uint16_t Channels = 0;
  std::uint32_t SamplesPerSec = 0;
  std::uint32_t BytesPerSecond = 0;
  std::uint16_t BitsPerSample = 0;
  std::size_t DataOffset = 0;  // of the samples, from the start of the image
  std::size_t DataSize = 0;    // as far as the image holds them
};

// What the player needs of an image it is given (the program's own clips,
// a take, a checked file): nothing when it holds no format and no data
// chunk. It takes what there is: samples cut short are read as far as they
// go, and where the chunks break the rules the first format and data chunks
// found serve.
std::optional<TWaveLayout> ParseWave(std::span<const std::uint8_t> image);

enum class TWaveFault {
  None,
  Unsupported,  // no RIFF WAVE, or not PCM of 8 or 16 bits, 1 or 2 channels, 8000 to 48000 Hz
  Damaged,      // a chunk runs past the end, a format or data chunk missing, twice or out of order,
                // or the format's fields disagree with each other
  Empty,        // not one whole sample frame
  TooLong,      // longer than the limit asked for
};

struct TWaveCheck : TWaveLayout {
  TWaveFault Fault = TWaveFault::None;
  std::int64_t LengthMs = 0;  // of a good image: whole frames, rounded up to the millisecond
  // The RIFF chunk's end: bytes after it (a tag some editors append) are no
  // part of the sound, and are best not handed on.
  std::size_t ImageSize = 0;
  explicit operator bool() const { return Fault == TWaveFault::None; }
};

// The check of an image that comes from outside the program (a voice pack's
// file) before the sound service is given it: only what the service plays
// everywhere, laid out so that every byte it reads lies inside the image.
// RIFF WAVE with a 16-byte (or longer) PCM format chunk before the one data
// chunk; every chunk inside the RIFF chunk, which lies inside the image;
// chunks of odd size padded to even; no longer than `maxLengthMs`. The
// fields of a faulty image are what the walk found, for no more than a look.
TWaveCheck CheckWave(std::span<const std::uint8_t> image, std::int64_t maxLengthMs);

// A RIFF chunk: its tag, its size and its body, padded to an even size.
std::vector<std::uint8_t> RiffChunk(const char (&tag)[5], std::span<const std::uint8_t> body);

// A RIFF WAVE image of mono 16-bit PCM at `rate` Hz: a 16-byte format chunk,
// the samples, then `after` (whole chunks, RiffChunk's) as they are.
std::vector<std::uint8_t> WaveImage(std::span<const std::int16_t> samples, std::uint32_t rate,
                                    std::span<const std::uint8_t> after = {});

}  // namespace plat
