// The simulated registry: keys are only found (or created when asked), and a
// key that the user may only read refuses every other access, as Windows
// does for a user without the rights.
#include <map>

#include "platform/backend.h"
#include "platform/sim/error_codes.h"
#include "platform/sim/sim.h"
#include "platform/text.h"

namespace plat::backend {
namespace {

constexpr std::uint32_t KEY_READ_ = 0x20019;

struct OpenKey {
  std::string Name;  // the key's name in the model ("HKLM\\path")
  std::uint32_t Access;
};

// Open keys by handle.
std::map<std::intptr_t, OpenKey>& OpenKeys() {
  static std::map<std::intptr_t, OpenKey> keys;
  return keys;
}

std::intptr_t NextKeyHandle() {
  static std::intptr_t next = 0x100;
  return next += 4;
}

// The key, when it is open with the access needed; else why not.
int Access(std::intptr_t key, std::uint32_t needed, const OpenKey*& open) {
  const auto it = OpenKeys().find(key);
  if (it == OpenKeys().end()) return sim::ERROR_INVALID_HANDLE;
  open = &it->second;
  return (open->Access & needed) == needed ? 0 : sim::ERROR_ACCESS_DENIED;
}

std::string ValueName(const OpenKey& key, const AnsiString& name) {
  return key.Name + "|" + Utf8(name);
}

}  // namespace

void CloseRegistryKey(std::intptr_t key) { OpenKeys().erase(key); }

int OpenRegistryKey(TRootKey root, const AnsiString& subKey, std::uint32_t access, bool canCreate,
                    RegistryKeyHandle& key) {
  auto& model = sim::Registry();
  const std::string name = sim::RegistryKey(root, subKey);
  if (!model.Keys.count(name)) {
    if (!canCreate) return sim::ERROR_FILE_NOT_FOUND;
    model.Keys.insert(name);
  }
  if ((access & ~KEY_READ_) != 0 && model.WriteDenied.count(name)) return sim::ERROR_ACCESS_DENIED;
  const std::intptr_t handle = NextKeyHandle();
  OpenKeys()[handle] = {name, access};
  key.reset(handle);
  return 0;
}

int SetRegistryString(std::intptr_t key, const AnsiString& name, const std::string& utf8Value) {
  const OpenKey* open = nullptr;
  if (const int code = Access(key, KEY_SET_VALUE_, open)) return code;
  sim::Registry().Values[ValueName(*open, name)] = utf8Value;
  return 0;
}

int QueryRegistryString(std::intptr_t key, const AnsiString& name, std::string* utf8Value) {
  const OpenKey* open = nullptr;
  if (const int code = Access(key, KEY_QUERY_VALUE_, open)) return code;
  const auto& values = sim::Registry().Values;
  const auto it = values.find(ValueName(*open, name));
  if (it == values.end()) return sim::ERROR_FILE_NOT_FOUND;
  if (utf8Value) *utf8Value = it->second;
  return 0;
}

int DeleteRegistryValue(std::intptr_t key, const AnsiString& name) {
  const OpenKey* open = nullptr;
  if (const int code = Access(key, KEY_SET_VALUE_, open)) return code;
  return sim::Registry().Values.erase(ValueName(*open, name)) ? 0 : sim::ERROR_FILE_NOT_FOUND;
}

}  // namespace plat::backend
