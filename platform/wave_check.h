// The check of a WAVE image that comes from outside the program (a voice
// pack's file) before the sound service is given it: only what the service
// plays everywhere, laid out so that every byte it reads lies inside the
// image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace plat {

enum class TWaveFault {
  None,
  Unsupported,  // no RIFF WAVE, or not PCM of 8 or 16 bits, 1 or 2 channels, 8000 to 48000 Hz
  Damaged,      // a chunk runs past the end, a format or data chunk missing, twice or out of order,
                // or the format's fields disagree with each other
  Empty,        // not one whole sample frame
  TooLong,      // longer than the limit asked for
};

struct TWaveCheck {
  TWaveFault Fault = TWaveFault::None;
  // Of a good image (some of them also for a fault found after the format).
  std::uint16_t Channels = 0;
  std::uint16_t BitsPerSample = 0;
  std::uint32_t SamplesPerSec = 0;
  std::size_t DataOffset = 0;  // of the samples, from the start of the image
  std::size_t DataSize = 0;
  std::int64_t LengthMs = 0;  // whole frames, rounded up to the millisecond
  // The RIFF chunk's end: bytes after it (a tag some editors append) are no
  // part of the sound, and are best not handed on.
  std::size_t ImageSize = 0;
  explicit operator bool() const { return Fault == TWaveFault::None; }
};

// RIFF WAVE with a 16-byte (or longer) PCM format chunk before the one data
// chunk; every chunk inside the RIFF chunk, which lies inside the image;
// chunks of odd size padded to even; no longer than `maxLengthMs`.
TWaveCheck CheckWave(std::span<const std::uint8_t> image, std::int64_t maxLengthMs);

}  // namespace plat
