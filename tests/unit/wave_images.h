// WAVE images made to measure, for the tests of what checks, loads and
// writes them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace wave {

using Bytes = std::vector<std::uint8_t>;

inline void Put(Bytes& b, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A chunk: its tag, its size (the body's unless given) and body, padded to
// an even size unless told not to.
inline Bytes Chunk(const char* tag, const Bytes& body, std::optional<std::uint32_t> size = {},
                   bool pad = true) {
  Bytes b(tag, tag + 4);
  Put(b, size.value_or(static_cast<std::uint32_t>(body.size())), 4);
  b.insert(b.end(), body.begin(), body.end());
  if (pad && body.size() % 2) b.push_back(0);
  return b;
}

// "RIFF", its size (what follows unless given), "WAVE" and the chunks.
inline Bytes Riff(std::initializer_list<Bytes> chunks, std::optional<std::uint32_t> size = {}) {
  Bytes rest = {'W', 'A', 'V', 'E'};
  for (const auto& c : chunks) rest.insert(rest.end(), c.begin(), c.end());
  Bytes b = {'R', 'I', 'F', 'F'};
  Put(b, size.value_or(static_cast<std::uint32_t>(rest.size())), 4);
  b.insert(b.end(), rest.begin(), rest.end());
  return b;
}

struct Format {
  std::uint16_t Tag = 1;
  std::uint16_t Channels = 1;
  std::uint32_t Rate = 44100;
  std::uint16_t Bits = 16;
  std::optional<std::uint16_t> BlockAlign;  // consistent with the rest unless given
};
// A format of `channels`, `rate` and `bits`, PCM unless told otherwise.
inline Format Pcm(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                  std::uint16_t tag = 1) {
  Format f;
  f.Tag = tag;
  f.Channels = channels;
  f.Rate = rate;
  f.Bits = bits;
  return f;
}

inline Bytes FormatBody(const Format& f) {
  const std::uint16_t align =
      f.BlockAlign.value_or(static_cast<std::uint16_t>(f.Channels * f.Bits / 8));
  Bytes b;
  Put(b, f.Tag, 2);
  Put(b, f.Channels, 2);
  Put(b, f.Rate, 4);
  Put(b, f.Rate * align, 4);
  Put(b, align, 2);
  Put(b, f.Bits, 2);
  return b;
}

// `frames` sample frames of a steady non-zero pattern.
inline Bytes Samples(const Format& f, std::uint32_t frames) {
  return Bytes(static_cast<std::size_t>(frames) * f.Channels * f.Bits / 8, 0x40);
}

// A whole image of that format holding `ms` milliseconds.
inline Bytes Image(const Format& f, std::uint32_t ms) {
  return Riff(
      {Chunk("fmt ", FormatBody(f)),
       Chunk("data", Samples(f, static_cast<std::uint32_t>(std::uint64_t{f.Rate} * ms / 1000)))});
}

}  // namespace wave
