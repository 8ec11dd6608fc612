// What both settings fuzz targets share: one real folder for the simulated
// executable, the settings file written into it from the input, and the
// expected reading of a record of that file.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/sim.h"
#include "settings/Ayarlar.h"

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kMaxInput = 4096;
constexpr std::size_t kSavedSize = 40;  // records 0 to 4

// A broken expectation is a finding: libFuzzer keeps the input that caused it.
[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: expectation failed: %s\n", file, line, what);
  std::abort();
}
#define FUZZ_EXPECT(cond) ((cond) ? static_cast<void>(0) : ::fuzz::Fail(#cond, __FILE__, __LINE__))

// One folder for the whole run; each input starts a fresh desktop with the
// settings file holding exactly the input's bytes.
inline const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto path =
        std::filesystem::temp_directory_path() / ("belmora-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

inline std::filesystem::path SettingsPath() { return Folder() / AyarDosyaAdi; }

inline void StartDesktopWithFile(const std::uint8_t* data, std::size_t size) {
  sim::Reset();
  sim::SetExePath((Folder() / "Torvi_Saat.exe").string());
  std::ofstream out(SettingsPath(), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  FUZZ_EXPECT(out.good());
}

inline Bytes FileBytes() {
  std::ifstream in(SettingsPath(), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline Bytes RecordBytes(const TAyarKaydi& record) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(&record);
  return Bytes(p, p + sizeof record);
}

inline Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t to) {
  from = std::min(from, bytes.size());
  to = std::min(to, bytes.size());
  return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
               bytes.begin() + static_cast<std::ptrdiff_t>(to));
}

// What a save must leave alone: record 0 and every byte past record 4, as
// they were; a file shorter than 8 bytes has been extended with zero bytes.
inline void ExpectOnlyRecords1To4Changed(const Bytes& before, const Bytes& after) {
  FUZZ_EXPECT(after.size() == std::max(before.size(), kSavedSize));
  Bytes record0 = Slice(before, 0, 8);
  record0.resize(8, 0);
  FUZZ_EXPECT(Slice(after, 0, 8) == record0);
  FUZZ_EXPECT(Slice(after, kSavedSize, after.size()) == Slice(before, kSavedSize, before.size()));
}

// The settings window's choices at creation, which a file never saved into
// reads as; nothing in the fresh registry starts the clock with Windows.
inline TAyarKaydi FreshInstallRecord() {
  TAyarKaydi record;
  record.SaatAyar = "4";
  record.BalonGoster = "1";
  record.Sessiz = "0";
  record.Otomatik = "0";
  return record;
}

// A field read as a schedule: its one character when it is a digit (a
// length byte above 1 is read as one character), else nothing.
inline std::optional<int> ScheduleDigit(const plat::ShortString<1>& field) {
  if (field.Length == 0 || field.Chars[0] < '0' || field.Chars[0] > '9') return std::nullopt;
  return field.Chars[0] - '0';
}

// The schedule item that a digit selects: clamped to none (-1) and the last (3).
inline int ScheduleIndex(int digit) { return std::min(std::max(digit - 1, -1), 3); }

}  // namespace fuzz
