// INI files on the real file system of the test machine, read and written
// as the system's profile API does it: UTF-16 with the byte-order mark, or
// the ANSI code page without one; names matched without regard to case;
// blanks around names and values dropped.
#include "platform/profile.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string_view>

#include "platform/backend.h"
#include "platform/ini_text.h"
#include "platform/sim/error_codes.h"
#include "platform/sim/faults.h"
#include "platform/text.h"

namespace plat {
namespace {

std::string Utf16ToUtf8(std::string_view bytes) {
  std::string out;
  auto put = [&](char32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  };
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t c = static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1])
                                                            << 8;
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
      const char32_t low =
          static_cast<unsigned char>(bytes[i + 2]) | static_cast<unsigned char>(bytes[i + 3]) << 8;
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    put(c);
  }
  return out;
}

std::string Utf8ToUtf16(std::string_view text) {
  std::string out;
  auto unit = [&](char32_t u) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < text.size(); ++k)
      c = c << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += 1 + extra;
    if (c >= 0x10000) {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      unit(c);
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> ReadProfileString(const std::string& path, const std::string& section,
                                             const std::string& key) {
  std::ifstream in(sim::HostPath(path), std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  const bool wide = bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE';
  const std::string text = wide ? Utf16ToUtf8(std::string_view(bytes).substr(2)) : Utf8(bytes);
  if (const auto value = IniValue(text, section, key)) return std::string(*value);
  return std::nullopt;
}

namespace backend {

// As the profile API writes them: each section once, at its first entry,
// with all its keys.
int WriteProfileEntries(const std::string& path, const std::vector<TProfileEntry>& entries) {
  std::string text;
  std::vector<std::string> sections;
  for (const auto& entry : entries) {
    bool known = false;
    for (const auto& s : sections) known |= SameIniName(s, entry.Section);
    if (known) continue;
    sections.push_back(entry.Section);
    text += (text.empty() ? "" : "\r\n") + ("[" + entry.Section + "]\r\n");
    for (const auto& e : entries)
      if (SameIniName(e.Section, entry.Section)) text += e.Key + "=" + e.Value + "\r\n";
  }
  std::ofstream out(sim::HostPath(path), std::ios::binary | std::ios::app);
  out << Utf8ToUtf16(text);
  return out.flush() ? 0 : sim::ERROR_DISK_FULL;
}

int MoveFileOver(const std::string& from, const std::string& to) {
  if (const auto code = sim::TakeFileFault(sim::FileOp::Replace)) return *code;
  return std::rename(sim::HostPath(from).c_str(), sim::HostPath(to).c_str()) == 0
             ? 0
             : sim::WindowsCode(errno);
}

void RemoveFile(const std::string& path) { std::remove(sim::HostPath(path).c_str()); }

}  // namespace backend
}  // namespace plat
