#include "platform/kernel.h"

#include <initguid.h>  // defines FOLDERID_RoamingAppData here rather than needing libuuid
#include <knownfolders.h>
#include <shlobj.h>

#include <string_view>

#include "platform/win32/handle.h"

namespace plat {
namespace {

// Paths are UTF-8 in the program and UTF-16 for the W functions, so no
// character of a user's folder name is lost to the ANSI code page.
std::wstring Widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::string Utf8FromWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  std::string utf8(WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr),
                   '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), static_cast<int>(utf8.size()),
                      nullptr, nullptr);
  return utf8;
}

void FreeShellString(PWSTR text) { CoTaskMemFree(text); }
using UniqueShellString = win32::UniqueHandle<PWSTR, FreeShellString>;

DWORD Attributes(const std::string& utf8Path) {
  return GetFileAttributesW(Widen(utf8Path).c_str());
}

bool IsDirectory(const std::string& utf8Path) {
  const DWORD attributes = Attributes(utf8Path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

ModuleHandle HInstance() { return GetModuleHandleW(nullptr); }

std::string ExeName() {
  // A path longer than the buffer comes back cut short, filling it; the
  // longest path Windows allows is 32767 characters.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size() || path.size() > 32768) {
      path.resize(length);
      return Utf8FromWide(path);
    }
    path.resize(path.size() * 2);
  }
}

std::string AppDataDir() {
  UniqueShellString path;
  if (FAILED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, path.put())))
    return {};
  return Utf8FromWide(path.get());
}

bool ForceDirectory(const std::string& utf8Path) {
  if (utf8Path.empty()) return false;
  if (IsDirectory(utf8Path)) return true;
  // Missing parents first, as far up as needed.
  const std::string parent = ExtractFileDir(utf8Path);
  if (!parent.empty() && !parent.ends_with(':') && !IsDirectory(parent))
    ForceDirectory(parent);
  return CreateDirectoryW(Widen(utf8Path).c_str(), nullptr) != FALSE || IsDirectory(utf8Path);
}

bool FileExists(const std::string& utf8Path) {
  const DWORD attributes = Attributes(utf8Path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

MutexResult CreateMutexA(const char* name) {
  // Never closed: the mutex marks this instance for as long as the process runs.
  const HANDLE handle = ::CreateMutexA(nullptr, FALSE, name);
  return {handle, GetLastError()};
}

void Halt(int exitCode) { ExitProcess(static_cast<UINT>(exitCode)); }

}  // namespace plat
