#include "platform/profile.h"

#include "platform/win32/utf8.h"

namespace plat {

using win32::Narrow;
using win32::Widen;

std::optional<std::string> ReadProfileString(const std::string& path, const std::string& section,
                                             const std::string& key) {
  // A default no file holds tells a missing key from an empty value.
  static constexpr wchar_t kMissing[] = L"\x1F\x1E";
  std::wstring value(512, L'\0');
  for (;;) {
    const DWORD length =
        GetPrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(), kMissing, value.data(),
                                 static_cast<DWORD>(value.size()), Widen(path).c_str());
    if (length + 1 < value.size()) {
      value.resize(length);
      break;
    }
    value.resize(value.size() * 2);  // cut short: ask again with more room
  }
  if (value == kMissing) return std::nullopt;
  return Narrow(value);
}

int WriteProfileFile(const std::string& path, const std::vector<TProfileEntry>& entries) {
  const std::wstring target = Widen(path);
  const std::wstring fresh = target + L".new";
  {
    // The W functions write UTF-16 only into a file that begins with the
    // byte-order mark; into any other they write the ANSI code page.
    const HANDLE file = CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return static_cast<int>(GetLastError());
    static constexpr unsigned char kMark[] = {0xFF, 0xFE};
    DWORD written = 0;
    const BOOL ok = WriteFile(file, kMark, sizeof kMark, &written, nullptr);
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (!ok || written != sizeof kMark) {
      DeleteFileW(fresh.c_str());
      return static_cast<int>(ok ? ERROR_DISK_FULL : error);
    }
  }
  for (const auto& entry : entries) {
    if (!WritePrivateProfileStringW(Widen(entry.Section).c_str(), Widen(entry.Key).c_str(),
                                    Widen(entry.Value).c_str(), fresh.c_str())) {
      const DWORD error = GetLastError();
      DeleteFileW(fresh.c_str());
      return static_cast<int>(error ? error : ERROR_WRITE_FAULT);
    }
  }
  // The system may still hold the new file's contents in its cache of
  // profile files: flushing it puts every byte on disk before the replace.
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, fresh.c_str());
  if (!MoveFileExW(fresh.c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    DeleteFileW(fresh.c_str());
    return static_cast<int>(error);
  }
  return 0;
}

}  // namespace plat
