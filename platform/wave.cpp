#include "platform/wave.h"

#include <algorithm>
#include <cstring>

namespace plat {
namespace {

std::uint32_t Le(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | b[at + static_cast<std::size_t>(i)];
  return value;
}

void Put(std::vector<std::uint8_t>& b, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

bool IsTag(std::span<const std::uint8_t> b, std::size_t at, const char (&tag)[5]) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

// The format chunk's body into the layout, and the rule it breaks.
TWaveFault ReadFormat(std::span<const std::uint8_t> body, TWaveLayout& layout) {
  layout.FormatTag = static_cast<std::uint16_t>(Le(body, 0, 2));
  layout.Channels = static_cast<std::uint16_t>(Le(body, 2, 2));
  layout.SamplesPerSec = Le(body, 4, 4);
  layout.BytesPerSecond = Le(body, 8, 4);
  const std::uint32_t blockAlign = Le(body, 12, 2);
  layout.BitsPerSample = static_cast<std::uint16_t>(Le(body, 14, 2));
  if (layout.FormatTag != 1 || (layout.Channels != 1 && layout.Channels != 2) ||
      (layout.BitsPerSample != 8 && layout.BitsPerSample != 16) || layout.SamplesPerSec < 8000 ||
      layout.SamplesPerSec > 48000)
    return TWaveFault::Unsupported;
  if (blockAlign != layout.Channels * layout.BitsPerSample / 8u ||
      layout.BytesPerSecond != layout.SamplesPerSec * blockAlign)
    return TWaveFault::Damaged;
  return TWaveFault::None;
}

struct TWalk {
  TWaveCheck Found;  // its Fault the first rule broken
  bool Format = false, Data = false;
};

// One walk over the chunks inside the RIFF chunk, as far as the image holds
// them. It goes on past a broken rule, so that the player takes what there
// is, while the check refuses the image at the first one.
TWalk Walk(std::span<const std::uint8_t> image) {
  TWalk walk;
  TWaveCheck& found = walk.Found;
  const auto broken = [&](TWaveFault fault) {
    if (found.Fault == TWaveFault::None) found.Fault = fault;
  };
  if (image.size() < 12 || !IsTag(image, 0, "RIFF") || !IsTag(image, 8, "WAVE")) {
    broken(TWaveFault::Unsupported);
    return walk;
  }
  // 64-bit arithmetic throughout: a size near 4 GiB must not wrap round.
  const std::uint64_t riffEnd = 8 + std::uint64_t{Le(image, 4, 4)};
  if (riffEnd > image.size()) broken(TWaveFault::Damaged);
  const std::uint64_t end = std::min<std::uint64_t>(riffEnd, image.size());
  found.ImageSize = static_cast<std::size_t>(end);
  for (std::uint64_t at = 12; at < end;) {
    if (at + 8 > end) {
      broken(TWaveFault::Damaged);
      break;
    }
    const auto header = static_cast<std::size_t>(at);
    const std::uint32_t size = Le(image, header + 4, 4);
    if (at + 8 + size > end) broken(TWaveFault::Damaged);
    const auto body = image.subspan(header + 8, std::min<std::uint64_t>(size, end - at - 8));
    if (IsTag(image, header, "fmt ")) {
      if (walk.Format || body.size() < 16) {
        broken(TWaveFault::Damaged);
      } else {
        walk.Format = true;
        broken(ReadFormat(body, found));
      }
    } else if (IsTag(image, header, "data")) {
      // The service looks for the data after the format, and plays the first.
      if (!walk.Format || walk.Data) broken(TWaveFault::Damaged);
      if (!walk.Data) {
        walk.Data = true;
        found.DataOffset = header + 8;
        found.DataSize = body.size();
      }
    }
    // The pad byte of an odd chunk may be missing at the very end.
    at += 8 + std::uint64_t{size} + (size & 1);
  }
  if (!walk.Data) broken(TWaveFault::Damaged);
  return walk;
}

}  // namespace

std::optional<TWaveLayout> ParseWave(std::span<const std::uint8_t> image) {
  const TWalk walk = Walk(image);
  if (!walk.Format || !walk.Data) return std::nullopt;
  return walk.Found;
}

TWaveCheck CheckWave(std::span<const std::uint8_t> image, std::int64_t maxLengthMs) {
  TWaveCheck check = Walk(image).Found;
  if (!check) return check;
  const std::uint32_t frameBytes = check.Channels * check.BitsPerSample / 8u;
  const std::uint64_t frames = check.DataSize / frameBytes;
  if (frames == 0) {
    check.Fault = TWaveFault::Empty;
    return check;
  }
  check.LengthMs =
      static_cast<std::int64_t>((frames * 1000 + check.SamplesPerSec - 1) / check.SamplesPerSec);
  if (check.LengthMs > maxLengthMs) check.Fault = TWaveFault::TooLong;
  return check;
}

std::vector<std::uint8_t> RiffChunk(const char (&tag)[5], std::span<const std::uint8_t> body) {
  std::vector<std::uint8_t> chunk(tag, tag + 4);
  Put(chunk, static_cast<std::uint32_t>(body.size()), 4);
  chunk.insert(chunk.end(), body.begin(), body.end());
  if (body.size() % 2) chunk.push_back(0);
  return chunk;
}

std::vector<std::uint8_t> WaveImage(std::span<const std::int16_t> samples, std::uint32_t rate,
                                    std::span<const std::uint8_t> after) {
  std::vector<std::uint8_t> format;
  Put(format, 1, 2);  // PCM
  Put(format, 1, 2);  // mono
  Put(format, rate, 4);
  Put(format, rate * 2, 4);  // bytes a second
  Put(format, 2, 2);         // bytes a frame
  Put(format, 16, 2);        // bits a sample
  std::vector<std::uint8_t> data;
  data.reserve(samples.size() * 2);
  for (const std::int16_t s : samples) Put(data, static_cast<std::uint16_t>(s), 2);

  std::vector<std::uint8_t> body = {'W', 'A', 'V', 'E'};
  for (const auto& chunk : {RiffChunk("fmt ", format), RiffChunk("data", data)})
    body.insert(body.end(), chunk.begin(), chunk.end());
  body.insert(body.end(), after.begin(), after.end());
  return RiffChunk("RIFF", body);
}

}  // namespace plat
