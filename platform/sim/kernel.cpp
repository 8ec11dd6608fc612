// Kernel services, the registry's storage and the executable's folders.
#include <filesystem>

#include "platform/kernel.h"
#include "platform/sim/desktop.h"

namespace sim {

using detail::desktop;

RegistryModel& registry() { return desktop().Registry; }

std::string registryKey(plat::TRootKey root, const std::string& path) {
  const auto start = path.find_first_not_of('\\');
  const std::string rest = start == std::string::npos ? std::string() : path.substr(start);
  return (root == plat::TRootKey::HKEY_LOCAL_MACHINE_ ? "HKLM\\" : "HKCU\\") + rest;
}

std::set<std::string>& mutexes() { return desktop().Mutexes; }
void setMutexError(std::uint32_t lastError) { desktop().MutexError = lastError; }
void setExePath(const std::string& utf8Path) { desktop().ExePath = utf8Path; }
void setAppDataDir(const std::string& utf8Path) { desktop().AppData = utf8Path; }

}  // namespace sim

namespace plat {

using sim::detail::desktop;

ModuleHandle HInstance() { return 0x00400000; }

std::string ExeName() { return desktop().ExePath; }

std::string AppDataDir() { return desktop().AppData; }

bool ForceDirectory(const std::string& utf8Path) {
  std::error_code ec;
  const std::filesystem::path path(reinterpret_cast<const char8_t*>(utf8Path.c_str()));
  std::filesystem::create_directories(path, ec);
  return std::filesystem::is_directory(path, ec);
}

bool FileExists(const std::string& utf8Path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(
      std::filesystem::path(reinterpret_cast<const char8_t*>(utf8Path.c_str())), ec);
}

MutexResult CreateMutexA(const char* name) {
  auto& d = desktop();
  if (d.MutexError != 0) return {0, d.MutexError};
  const KernelHandle handle = d.NextKernel;
  d.NextKernel += 4;
  // An unnamed mutex is always a new one.
  if (name && !d.Mutexes.insert(name).second) return {handle, ERROR_ALREADY_EXISTS_};
  return {handle, 0};
}

void Halt(int exitCode) { throw sim::Halted{exitCode}; }

}  // namespace plat
