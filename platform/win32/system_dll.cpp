#include "platform/win32/system_dll.h"

#include <string>

#include "platform/dll_loading.h"
#include "platform/win32/last_error.h"
#include "platform/win32/utf8.h"

namespace plat::win32 {
namespace {

std::wstring SystemPath(const wchar_t* dll) {
  // The first call gives the size with the terminator, the second the length without it.
  const UINT size = GetSystemDirectoryW(nullptr, 0);
  std::wstring path(size, L'\0');
  const UINT length = GetSystemDirectoryW(path.data(), size);
  if (size == 0 || length + 1 != size) ThrowLastError("GetSystemDirectoryW");
  path.resize(length);
  return path + L'\\' + dll;
}

}  // namespace

FARPROC SystemProcedure(const wchar_t* dll, const char* name) {
  const std::wstring path = SystemPath(dll);
  // The full path keeps a copy already loaded from elsewhere out; the flag
  // keeps the DLL's own dependencies to System32 as well, and where the
  // system lacks the flag they are looked for beside the DLL first.
  HMODULE module = nullptr;
  for (TDllLoading how = TDllLoading::SearchSystem32; !module && how != TDllLoading::GiveUp;) {
    module = LoadLibraryExW(path.c_str(), nullptr,
                            how == TDllLoading::SearchSystem32 ? LOAD_LIBRARY_SEARCH_SYSTEM32
                                                               : LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module) how = NextDllLoading(how, GetLastError());
  }
  if (!module) ThrowLastError(AnsiText(path));
  const FARPROC procedure = GetProcAddress(module, name);
  if (!procedure) ThrowLastError(AnsiString(name) + " in " + AnsiText(path));
  return procedure;
}

}  // namespace plat::win32
