#include "platform/registry.h"

#include "platform/backend.h"
#include "platform/errors.h"
#include "platform/kernel.h"
#include "platform/text.h"

namespace plat {

bool TRegistry::OpenKey(const AnsiString& path, bool canCreate) {
  CloseKey();
  // The path is taken from the root key, with or without its leading "\".
  const std::size_t start = path.find_first_not_of('\\');
  const AnsiString subKey = start == AnsiString::npos ? AnsiString() : path.substr(start);
  lastError_ = static_cast<std::uint32_t>(
      backend::OpenRegistryKey(RootKey, subKey, access_, canCreate, key_));
  return lastError_ == 0;
}

void TRegistry::CloseKey() { key_.reset(); }

void TRegistry::WriteString(const AnsiString& name, const std::string& utf8Value) {
  lastError_ =
      key_ ? static_cast<std::uint32_t>(backend::SetRegistryString(key_.get(), name, utf8Value))
           : ERROR_INVALID_HANDLE_;
  if (lastError_ != 0)
    throw ERegistryException(FormatMessage1("Failed to set data for '%s'", name));
}

bool TRegistry::ReadString(const AnsiString& name, std::string& utf8Value) const {
  return key_ && backend::QueryRegistryString(key_.get(), name, &utf8Value) == 0;
}

bool TRegistry::DeleteValue(const AnsiString& name) {
  lastError_ = key_ ? static_cast<std::uint32_t>(backend::DeleteRegistryValue(key_.get(), name))
                    : ERROR_INVALID_HANDLE_;
  return lastError_ == 0;
}

}  // namespace plat
