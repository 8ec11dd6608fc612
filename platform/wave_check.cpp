/*
 * Accepts or refuses a WAVE image in one pass over its chunks, stopping at the first fault.
 * CheckWave walks the RIFF chunk and passes the format chunk to ReadFormat, which fills the sample
 * fields that the length is later worked out from. The result carries the fault together with the
 * fields filled in before it was found.
 */
#include "platform/wave_check.h"

#include <cstring>

namespace plat {
namespace {

// Builds the number from the highest byte down: the bytes 44 AC (hex) read as two give 0xAC44, or
// 44100. The caller makes sure that the range lies inside `b`.
std::uint32_t Le(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | b[at + static_cast<std::size_t>(i)];
  return value;
}

bool IsTag(std::span<const std::uint8_t> b, std::size_t at, const char (&tag)[5]) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

// The format chunk's body: what the service needs, or the fault.
TWaveFault ReadFormat(std::span<const std::uint8_t> body, TWaveCheck& check) {
  if (body.size() < 16) return TWaveFault::Damaged;
  const std::uint32_t tag = Le(body, 0, 2);
  check.Channels = static_cast<std::uint16_t>(Le(body, 2, 2));
  check.SamplesPerSec = Le(body, 4, 4);
  const std::uint32_t bytesPerSec = Le(body, 8, 4);
  const std::uint32_t blockAlign = Le(body, 12, 2);
  check.BitsPerSample = static_cast<std::uint16_t>(Le(body, 14, 2));
  // These limits come before the consistency test below: with at most 48000 Hz and 4 bytes a
  // frame, its products stay far below 32 bits.
  if (tag != 1 || (check.Channels != 1 && check.Channels != 2) ||
      (check.BitsPerSample != 8 && check.BitsPerSample != 16) || check.SamplesPerSec < 8000 ||
      check.SamplesPerSec > 48000)
    return TWaveFault::Unsupported;
  // For 2 channels of 16 bits at 44100 Hz, a frame must be 4 bytes and a second 176400.
  if (blockAlign != check.Channels * check.BitsPerSample / 8u ||
      bytesPerSec != check.SamplesPerSec * blockAlign)
    return TWaveFault::Damaged;
  return TWaveFault::None;
}

}  // namespace

TWaveCheck CheckWave(std::span<const std::uint8_t> image, std::int64_t maxLengthMs) {
  TWaveCheck check;
  auto fail = [&](TWaveFault fault) {
    check.Fault = fault;
    return check;
  };
  if (image.size() < 12 || !IsTag(image, 0, "RIFF") || !IsTag(image, 8, "WAVE"))
    return fail(TWaveFault::Unsupported);
  // 64-bit arithmetic throughout: a size near 4 GiB must not wrap round.
  const std::uint64_t riffEnd = 8 + std::uint64_t{Le(image, 4, 4)};
  // The RIFF size leaves out its own 8-byte header, so a field of 36 means 44 bytes. Extra bytes
  // after that end are allowed but not walked.
  if (riffEnd > image.size()) return fail(TWaveFault::Damaged);
  check.ImageSize = static_cast<std::size_t>(riffEnd);
  bool format = false, data = false;
  for (std::uint64_t at = 12; at < riffEnd;) {
    if (at + 8 > riffEnd) return fail(TWaveFault::Damaged);
    const auto header = static_cast<std::size_t>(at);
    const std::uint32_t size = Le(image, header + 4, 4);
    const std::uint64_t end = at + 8 + size;
    if (end > riffEnd) return fail(TWaveFault::Damaged);
    const auto body = image.subspan(header + 8, size);
    if (IsTag(image, header, "fmt ")) {
      if (format) return fail(TWaveFault::Damaged);
      format = true;
      if (const TWaveFault fault = ReadFormat(body, check); fault != TWaveFault::None)
        return fail(fault);
    } else if (IsTag(image, header, "data")) {
      // The service looks for the data after the format, and plays the first.
      if (!format || data) return fail(TWaveFault::Damaged);
      data = true;
      check.DataOffset = header + 8;
      check.DataSize = size;
    }
    // The pad byte of an odd chunk may be missing at the very end.
    at = end + (size & 1);
  }
  if (!data) return fail(TWaveFault::Damaged);
  // Cannot be zero: a data chunk is accepted only after a format chunk that passed ReadFormat.
  const std::uint32_t frameBytes = check.Channels * check.BitsPerSample / 8u;
  const std::uint64_t frames = check.DataSize / frameBytes;
  if (frames == 0) return fail(TWaveFault::Empty);
  // Adding one less than the rate rounds up: 22051 frames at 44100 Hz last just over 500 ms and
  // count as 501, so a clip slightly over the limit is refused.
  check.LengthMs =
      static_cast<std::int64_t>((frames * 1000 + check.SamplesPerSec - 1) / check.SamplesPerSec);
  if (check.LengthMs > maxLengthMs) return fail(TWaveFault::TooLong);
  return check;
}

}  // namespace plat
