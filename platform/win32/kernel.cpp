#include "platform/kernel.h"

#include <initguid.h>  // defines FOLDERID_RoamingAppData here rather than needing libuuid
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/win32/handle.h"
#include "platform/win32/utf8.h"

namespace plat {
namespace {

void FreeShellString(PWSTR text) { CoTaskMemFree(text); }
using UniqueShellString = win32::UniqueHandle<PWSTR, FreeShellString>;

DWORD Attributes(const std::string& utf8Path) {
  return GetFileAttributesW(win32::Widen(utf8Path).c_str());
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
      return win32::Narrow(path);
    }
    path.resize(path.size() * 2);
  }
}

std::string AppDataDir() {
  UniqueShellString path;
  if (FAILED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, path.put())))
    return {};
  return win32::Narrow(path.get());
}

bool ForceDirectory(const std::string& utf8Path) {
  if (utf8Path.empty()) return false;
  if (IsDirectory(utf8Path)) return true;
  // Missing parents first, as far up as needed.
  const std::string parent = ExtractFileDir(utf8Path);
  if (!parent.empty() && !parent.ends_with(':') && !IsDirectory(parent)) ForceDirectory(parent);
  return CreateDirectoryW(win32::Widen(utf8Path).c_str(), nullptr) != FALSE ||
         IsDirectory(utf8Path);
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
