// A tray-icon record as the shell reads it from a recorded call: 32-bit
// fields at fixed offsets and texts in fixed, NUL-padded fields. The icon's
// short record and the balloon's long one begin alike.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sim/sim.h"

inline std::uint32_t U32(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

// The text of a field of `capacity` bytes: up to its first NUL, if any.
inline std::string Text(const std::vector<std::uint8_t>& bytes, std::size_t offset,
                        std::size_t capacity) {
  const char* p = reinterpret_cast<const char*>(bytes.data() + offset);
  return std::string(p, strnlen(p, capacity));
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
