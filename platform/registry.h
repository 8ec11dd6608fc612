// Registry accessor.
#pragma once

#include <cstdint>

#include "types.h"
#include "unique_handle.h"

namespace plat {

namespace backend {
void CloseRegistryKey(std::intptr_t key);
}  // namespace backend

// An open key as the backend has it; 0 holds none.
using RegistryKeyHandle = UniqueHandle<std::intptr_t, backend::CloseRegistryKey>;

enum class TRootKey : std::uint8_t { HKEY_CURRENT_USER_, HKEY_LOCAL_MACHINE_ };

constexpr std::uint32_t KEY_QUERY_VALUE_ = 0x0001;
constexpr std::uint32_t KEY_SET_VALUE_ = 0x0002;
constexpr std::uint32_t KEY_ALL_ACCESS_ = 0xF003F;

class TRegistry {
 public:
  explicit TRegistry(std::uint32_t access = KEY_ALL_ACCESS_) : access_(access) {}
  ~TRegistry() = default;  // closes the key
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  TRootKey RootKey = TRootKey::HKEY_CURRENT_USER_;
  // path like "\Software\..."; false when the key cannot be opened with the access.
  bool OpenKey(const AnsiString& path, bool canCreate);
  void CloseKey();
  // Writes a REG_SZ value (text as UTF-8, for paths); raises
  // ERegistryException("Failed to set data for '%s'") on failure.
  void WriteString(const AnsiString& name, const std::string& utf8Value);
  // False when there was nothing to read.
  bool ReadString(const AnsiString& name, std::string& utf8Value) const;
  // False when the value could not be deleted (or did not exist).
  bool DeleteValue(const AnsiString& name);
  // The OS code of the last failed operation, 0 after a success.
  std::uint32_t LastError() const { return lastError_; }

 private:
  RegistryKeyHandle key_;
  std::uint32_t access_;
  std::uint32_t lastError_ = 0;
};

}  // namespace plat
