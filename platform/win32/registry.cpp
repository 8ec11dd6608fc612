// The registry over the W functions: names and data stored as UTF-16.
#include <windows.h>

#include "platform/backend.h"
#include "platform/win32/handle.h"
#include "platform/win32/utf8.h"

namespace plat::backend {
namespace {

HKEY AsKey(std::intptr_t key) { return reinterpret_cast<HKEY>(key); }

HKEY RootOf(TRootKey root) {
  return root == TRootKey::HKEY_LOCAL_MACHINE_ ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

}  // namespace

void CloseRegistryKey(std::intptr_t key) {
  win32::CloseKeepingLastError<win32::CloseKey>(AsKey(key));
}

int OpenRegistryKey(TRootKey root, const AnsiString& subKey, std::uint32_t access, bool canCreate,
                    RegistryKeyHandle& key) {
  const std::wstring name = win32::WideText(subKey);
  HKEY opened = nullptr;
  const LSTATUS status = canCreate ? RegCreateKeyExW(RootOf(root), name.c_str(), 0, nullptr, 0,
                                                     access, nullptr, &opened, nullptr)
                                   : RegOpenKeyExW(RootOf(root), name.c_str(), 0, access, &opened);
  if (status == ERROR_SUCCESS) key.reset(reinterpret_cast<std::intptr_t>(opened));
  return static_cast<int>(status);
}

int SetRegistryString(std::intptr_t key, const AnsiString& name, const std::string& utf8Value) {
  const std::wstring data = win32::Widen(utf8Value);
  const auto bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));  // with its zero
  return static_cast<int>(RegSetValueExW(AsKey(key), win32::WideText(name).c_str(), 0, REG_SZ,
                                         reinterpret_cast<const BYTE*>(data.c_str()), bytes));
}

int QueryRegistryString(std::intptr_t key, const AnsiString& name, std::string* utf8Value) {
  const std::wstring valueName = win32::WideText(name);
  if (!utf8Value)
    return static_cast<int>(
        RegQueryValueExW(AsKey(key), valueName.c_str(), nullptr, nullptr, nullptr, nullptr));
  DWORD type = 0;
  DWORD bytes = 0;
  if (const LSTATUS status =
          RegQueryValueExW(AsKey(key), valueName.c_str(), nullptr, &type, nullptr, &bytes))
    return static_cast<int>(status);
  if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_INVALID_DATATYPE;
  std::wstring data(bytes / sizeof(wchar_t) + 1, L'\0');
  bytes = static_cast<DWORD>(data.size() * sizeof(wchar_t));
  if (const LSTATUS status = RegQueryValueExW(AsKey(key), valueName.c_str(), nullptr, &type,
                                              reinterpret_cast<BYTE*>(data.data()), &bytes))
    return static_cast<int>(status);
  // The stored text need not end in a zero, and may hold one before its end.
  data.resize(bytes / sizeof(wchar_t));
  data.resize(std::wstring_view(data.c_str()).size());
  *utf8Value = win32::Narrow(data);
  return 0;
}

int DeleteRegistryValue(std::intptr_t key, const AnsiString& name) {
  return static_cast<int>(RegDeleteValueW(AsKey(key), win32::WideText(name).c_str()));
}

}  // namespace plat::backend
