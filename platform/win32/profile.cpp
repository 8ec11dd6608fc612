#include "platform/profile.h"

#include "platform/backend.h"
#include "platform/win32/handle.h"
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

namespace backend {

int WriteProfileEntries(const std::string& path, const std::vector<TProfileEntry>& entries) {
  const std::wstring file = Widen(path);
  for (const auto& entry : entries) {
    if (!WritePrivateProfileStringW(Widen(entry.Section).c_str(), Widen(entry.Key).c_str(),
                                    Widen(entry.Value).c_str(), file.c_str())) {
      const DWORD error = GetLastError();
      return static_cast<int>(error ? error : ERROR_WRITE_FAULT);
    }
  }
  // The system may still hold the file's contents in its cache of profile
  // files: flushing it puts every byte on disk before the replace.
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, file.c_str());
  return 0;
}

int MoveFileOver(const std::string& from, const std::string& to) {
  return MoveFileExW(Widen(from).c_str(), Widen(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? 0
             : static_cast<int>(GetLastError());
}

void RemoveFile(const std::string& path) { DeleteFileW(Widen(path).c_str()); }

}  // namespace backend
}  // namespace plat
