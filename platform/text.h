// Conversions between the program's single-byte Windows-1254 text, UTF-8
// source literals and the UTF-16 text that windows are given.
#pragma once

#include <string>
#include <string_view>

#include "types.h"

namespace plat {

// UTF-8 (source literals) to Windows-1254; characters outside the code page become '?'.
AnsiString Ansi(std::string_view utf8);
inline AnsiString Ansi(std::u8string_view utf8) {
  return Ansi(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}
// Windows-1254 to UTF-8 (for tests, logs and the simulated desktop).
std::string Utf8(std::string_view ansi);
// UTF-16 to UTF-8, for the same readers of what the shell was handed.
std::string Utf8(std::u16string_view wide);
// Windows-1254 to UTF-16, for the W functions.
std::u16string Wide(std::string_view ansi);

// The few messages with a blank to fill: the first "%s" or "%d" takes
// `arg`; any later one stays as it is.
AnsiString FormatMessage1(std::string_view fmt, std::string_view arg);

}  // namespace plat
