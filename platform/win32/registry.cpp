// The registry accessor over the W functions: value names are the program's
// Windows-1254 text, data is UTF-8 (paths), both stored as UTF-16.
#include "platform/registry.h"

#include <windows.h>

#include <utility>

#include "platform/errors.h"
#include "platform/text.h"
#include "platform/win32/handle.h"
#include "platform/win32/utf8.h"

namespace plat {
namespace {

HKEY AsKey(std::uintptr_t key) { return reinterpret_cast<HKEY>(key); }

HKEY RootOf(TRootKey root) {
  return root == TRootKey::HKEY_LOCAL_MACHINE_ ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

}  // namespace

TRegistry::TRegistry(std::uint32_t access) : access_(access) {}

TRegistry::~TRegistry() { CloseKey(); }

bool TRegistry::OpenKey(const AnsiString& path, bool canCreate) {
  CloseKey();
  // The path is taken from the root key, with or without its leading "\".
  const std::size_t start = path.find_first_not_of('\\');
  const std::wstring subKey =
      win32::WideText(start == AnsiString::npos ? AnsiString() : path.substr(start));
  HKEY key = nullptr;
  const LSTATUS status = canCreate
                             ? RegCreateKeyExW(RootOf(RootKey), subKey.c_str(), 0, nullptr, 0,
                                               access_, nullptr, &key, nullptr)
                             : RegOpenKeyExW(RootOf(RootKey), subKey.c_str(), 0, access_, &key);
  lastError_ = static_cast<std::uint32_t>(status);
  if (status != ERROR_SUCCESS) return false;
  key_ = reinterpret_cast<std::uintptr_t>(key);
  return true;
}

void TRegistry::CloseKey() { const win32::UniqueHkey closed(AsKey(std::exchange(key_, 0))); }

void TRegistry::WriteString(const AnsiString& name, const std::string& utf8Value) {
  const std::wstring data = win32::Widen(utf8Value);
  const auto bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));  // with its zero
  const LSTATUS status = key_
                             ? RegSetValueExW(AsKey(key_), win32::WideText(name).c_str(), 0, REG_SZ,
                                              reinterpret_cast<const BYTE*>(data.c_str()), bytes)
                             : ERROR_INVALID_HANDLE;
  lastError_ = static_cast<std::uint32_t>(status);
  if (status != ERROR_SUCCESS)
    throw ERegistryException(FormatMessage1("Failed to set data for '%s'", name));
}

bool TRegistry::ReadString(const AnsiString& name, std::string& utf8Value) const {
  if (!key_) return false;
  const std::wstring valueName = win32::WideText(name);
  DWORD type = 0;
  DWORD bytes = 0;
  if (RegQueryValueExW(AsKey(key_), valueName.c_str(), nullptr, &type, nullptr, &bytes) !=
          ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return false;
  std::wstring data(bytes / sizeof(wchar_t) + 1, L'\0');
  bytes = static_cast<DWORD>(data.size() * sizeof(wchar_t));
  if (RegQueryValueExW(AsKey(key_), valueName.c_str(), nullptr, &type,
                       reinterpret_cast<BYTE*>(data.data()), &bytes) != ERROR_SUCCESS)
    return false;
  // The stored text need not end in a zero, and may hold one before its end.
  data.resize(bytes / sizeof(wchar_t));
  data.resize(std::wstring_view(data.c_str()).size());
  utf8Value = win32::Narrow(data);
  return true;
}

bool TRegistry::ValueExists(const AnsiString& name) const {
  return key_ && RegQueryValueExW(AsKey(key_), win32::WideText(name).c_str(), nullptr, nullptr,
                                  nullptr, nullptr) == ERROR_SUCCESS;
}

bool TRegistry::DeleteValue(const AnsiString& name) {
  const LSTATUS status =
      key_ ? RegDeleteValueW(AsKey(key_), win32::WideText(name).c_str()) : ERROR_INVALID_HANDLE;
  lastError_ = static_cast<std::uint32_t>(status);
  return status == ERROR_SUCCESS;
}

}  // namespace plat
