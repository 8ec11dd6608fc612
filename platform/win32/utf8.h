// Text to and from the UTF-16 of the W functions: UTF-8, the program's
// encoding of paths and registry data, so no character of a user's folder
// name is lost to the ANSI code page; and the program's Windows-1254 texts.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/text.h"

namespace plat::win32 {

inline std::wstring Widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

inline std::string Narrow(std::wstring_view wide, UINT codePage = CP_UTF8) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  std::string text(
      WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), size, text.data(), static_cast<int>(text.size()),
                      nullptr, nullptr);
  return text;
}

// The program's Windows-1254 text as UTF-16, and back.
inline std::wstring WideText(std::string_view ansi) {
  const std::u16string wide = Wide(ansi);
  return std::wstring(wide.begin(), wide.end());
}
inline AnsiString AnsiText(std::wstring_view wide) { return Ansi(Narrow(wide)); }

}  // namespace plat::win32
