// A tray-icon record as the shell reads it from a recorded call: 32-bit
// fields at fixed offsets and UTF-16 texts in fixed, NUL-padded fields. The
// icon's short record and the balloon's long one begin alike.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sim/sim.h"
#include "platform/text.h"

inline std::uint32_t U32(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

// The UTF-16 unit at a byte offset.
inline char16_t Unit(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  char16_t unit = 0;
  std::memcpy(&unit, bytes.data() + offset, sizeof unit);
  return unit;
}

// A text field of `units` UTF-16 units, in UTF-8: up to its first NUL, if any.
inline std::string FieldText(const char16_t* field, std::size_t units) {
  const std::u16string_view all(field, units);
  return plat::Utf8(all.substr(0, all.find(u'\0')));
}
template <std::size_t N>
std::string FieldText(const char16_t (&field)[N]) {
  return FieldText(field, N);
}

// The text of the field of `units` UTF-16 units at a byte offset, in UTF-8.
inline std::string Text(const std::vector<std::uint8_t>& bytes, std::size_t offset,
                        std::size_t units) {
  std::u16string field(units, u'\0');
  std::memcpy(field.data(), bytes.data() + offset, units * sizeof(char16_t));
  return FieldText(field.data(), units);
}

// The fields both records begin with.
struct ShellRecord {
  explicit ShellRecord(const sim::ShellCall& call) : Message(call.Message), Bytes(call.Record) {}
  std::uint32_t Message;
  std::vector<std::uint8_t> Bytes;
  std::uint32_t CbSize() const { return U32(Bytes, 0); }
  std::uint32_t Wnd() const { return U32(Bytes, 4); }
  std::uint32_t Id() const { return U32(Bytes, 8); }
  std::uint32_t Flags() const { return U32(Bytes, 12); }
  std::uint32_t Callback() const { return U32(Bytes, 16); }
  std::uint32_t Icon() const { return U32(Bytes, 20); }
};
