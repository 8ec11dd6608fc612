#include "platform/files.h"

#include "platform/backend.h"
#include "platform/win32/handle.h"
#include "platform/win32/utf8.h"

namespace plat {
namespace {

void CloseFind(HANDLE h) { FindClose(h); }
// FindFirstFile reports failure as INVALID_HANDLE_VALUE: stored as null.
using UniqueFind = win32::UniqueHandle<HANDLE, CloseFind>;

HANDLE Valid(HANDLE h) { return h == INVALID_HANDLE_VALUE ? nullptr : h; }

int LastError() { return static_cast<int>(GetLastError()); }

// The search's limit to folders is only a hint: the attribute decides.
std::vector<std::string> List(const std::string& folder, bool folders) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found{};
  const UniqueFind find(Valid(FindFirstFileExW(
      win32::Widen(folder + "\\*").c_str(), FindExInfoBasic, &found,
      folders ? FindExSearchLimitToDirectories : FindExSearchNameMatch, nullptr, 0)));
  if (!find) return names;
  do {
    const std::wstring_view name = found.cFileName;
    if (((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == folders && name != L"." &&
        name != L"..")
      names.push_back(win32::Narrow(name));
  } while (FindNextFileW(find.get(), &found));
  return names;
}

}  // namespace

TFileBytes ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  TFileBytes result;
  const win32::UniqueFile file(Valid(
      CreateFileW(win32::Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr)));
  if (!file) {
    result.Error = LastError();
    return result;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) {
    result.Error = LastError();
    return result;
  }
  if (static_cast<std::uint64_t>(size.QuadPart) > maxBytes) {
    result.Error = ERROR_FILE_TOO_LARGE_;
    return result;
  }
  result.Bytes.resize(static_cast<std::size_t>(size.QuadPart));
  DWORD read = 0;
  if (!ReadFile(file.get(), result.Bytes.data(), static_cast<DWORD>(result.Bytes.size()), &read,
                nullptr)) {
    result.Error = LastError();
    result.Bytes.clear();
    return result;
  }
  // Shorter than its size said (cut while it was opened): what was there.
  result.Bytes.resize(read);
  return result;
}

namespace backend {

int WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  const win32::UniqueFile file(
      Valid(CreateFileW(win32::Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr)));
  if (!file) return LastError();
  DWORD written = 0;
  if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
    return LastError();
  if (written != bytes.size()) return ERROR_DISK_FULL;
  if (!FlushFileBuffers(file.get())) return LastError();
  return 0;
}

std::vector<std::string> ListFolder(const std::string& folder, bool folders) {
  return List(folder, folders);
}

}  // namespace backend
}  // namespace plat
