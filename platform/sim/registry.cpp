// The registry accessor over the simulated registry: keys are only found
// (or created when asked), and a key that the user may only read refuses
// every other access, as Windows does for a user without the rights.
#include "platform/registry.h"

#include <map>

#include "platform/errors.h"
#include "platform/kernel.h"
#include "platform/sim/sim.h"
#include "platform/text.h"

namespace plat {
namespace {

constexpr std::uint32_t KEY_READ_ = 0x20019;
constexpr std::uint32_t ERROR_FILE_NOT_FOUND_ = 2;
constexpr std::uint32_t ERROR_INVALID_HANDLE_ = 6;

// Open keys by handle: the key's name in the model ("HKLM\\path").
std::map<std::uintptr_t, std::string>& OpenKeys() {
  static std::map<std::uintptr_t, std::string> keys;
  return keys;
}

std::uintptr_t NextKeyHandle() {
  static std::uintptr_t next = 0x100;
  return next += 4;
}

}  // namespace

TRegistry::TRegistry(std::uint32_t access) : access_(access) {}

TRegistry::~TRegistry() { CloseKey(); }

bool TRegistry::OpenKey(const AnsiString& path, bool canCreate) {
  CloseKey();
  auto& model = sim::registry();
  const std::string name = sim::registryKey(RootKey, path);
  if (!model.Keys.count(name)) {
    if (!canCreate) {
      lastError_ = ERROR_FILE_NOT_FOUND_;
      return false;
    }
    model.Keys.insert(name);
  }
  if ((access_ & ~KEY_READ_) != 0 && model.WriteDenied.count(name)) {
    lastError_ = ERROR_ACCESS_DENIED_;
    return false;
  }
  key_ = NextKeyHandle();
  OpenKeys()[key_] = name;
  lastError_ = 0;
  return true;
}

void TRegistry::CloseKey() {
  if (!key_) return;
  OpenKeys().erase(key_);
  key_ = 0;
}

namespace {

// The model's name of a value of the open key; empty when no key is open.
std::string ValueName(std::uintptr_t key, const AnsiString& name) {
  const auto it = OpenKeys().find(key);
  return it == OpenKeys().end() ? std::string() : it->second + "|" + Utf8(name);
}

// Why an access to a value of the open key fails, or 0.
std::uint32_t AccessError(std::uintptr_t key, std::uint32_t access, std::uint32_t needed) {
  if (!OpenKeys().count(key)) return ERROR_INVALID_HANDLE_;
  return (access & needed) == needed ? 0 : ERROR_ACCESS_DENIED_;
}

}  // namespace

void TRegistry::WriteString(const AnsiString& name, const std::string& utf8Value) {
  lastError_ = AccessError(key_, access_, KEY_SET_VALUE_);
  if (lastError_ != 0)
    throw ERegistryException(FormatMessage1("Failed to set data for '%s'", name));
  sim::registry().Values[ValueName(key_, name)] = utf8Value;
}

bool TRegistry::ReadString(const AnsiString& name, std::string& utf8Value) const {
  if (AccessError(key_, access_, KEY_QUERY_VALUE_) != 0) return false;
  const auto& values = sim::registry().Values;
  const auto it = values.find(ValueName(key_, name));
  if (it == values.end()) return false;
  utf8Value = it->second;
  return true;
}

bool TRegistry::ValueExists(const AnsiString& name) const {
  std::string ignored;
  return ReadString(name, ignored);
}

bool TRegistry::DeleteValue(const AnsiString& name) {
  lastError_ = AccessError(key_, access_, KEY_SET_VALUE_);
  if (lastError_ != 0) return false;
  if (sim::registry().Values.erase(ValueName(key_, name)) == 0) {
    lastError_ = ERROR_FILE_NOT_FOUND_;
    return false;
  }
  return true;
}

}  // namespace plat
