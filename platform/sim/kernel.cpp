// Kernel services, the registry's storage and the executable's folders.
#include "platform/kernel.h"

#include <algorithm>
#include <filesystem>

#include "platform/sim/desktop.h"
#include "platform/sim/faults.h"

namespace sim {

using detail::Desktop;

RegistryModel& Registry() { return Desktop().Registry; }

std::string RegistryKey(plat::TRootKey root, const std::string& path) {
  const auto start = path.find_first_not_of('\\');
  const std::string rest = start == std::string::npos ? std::string() : path.substr(start);
  return (root == plat::TRootKey::HKEY_LOCAL_MACHINE_ ? "HKLM\\" : "HKCU\\") + rest;
}

std::string HostPath(std::string windowsPath) {
  std::replace(windowsPath.begin(), windowsPath.end(), '\\', '/');
  return windowsPath;
}

std::set<std::string>& Mutexes() { return Desktop().Mutexes; }
void SetMutexError(std::uint32_t lastError) { Desktop().MutexError = lastError; }
void SetExePath(const std::string& utf8Path) { Desktop().ExePath = utf8Path; }
void SetAppDataDir(const std::string& utf8Path) { Desktop().AppData = utf8Path; }

}  // namespace sim

namespace plat {

using sim::detail::Desktop;

ModuleHandle HInstance() { return 0x00400000; }

std::string ExeName() { return Desktop().ExePath; }

std::string AppDataDir() { return Desktop().AppData; }

namespace {

std::filesystem::path HostPath(const std::string& utf8Path) {
  const std::string path = sim::HostPath(utf8Path);
  return std::filesystem::path(reinterpret_cast<const char8_t*>(path.c_str()));
}

}  // namespace

bool ForceDirectory(const std::string& utf8Path) {
  std::error_code ec;
  std::filesystem::create_directories(HostPath(utf8Path), ec);
  return std::filesystem::is_directory(HostPath(utf8Path), ec);
}

bool FileExists(const std::string& utf8Path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(HostPath(utf8Path), ec);
}

MutexResult CreateMutexA(const char* name) {
  auto& d = Desktop();
  if (d.MutexError != 0) return {0, d.MutexError};
  const KernelHandle handle = d.NextKernel;
  d.NextKernel += 4;
  // An unnamed mutex is always a new one.
  if (name && !d.Mutexes.insert(name).second) return {handle, ERROR_ALREADY_EXISTS_};
  return {handle, 0};
}

void Halt(int exitCode) { throw sim::Halted{exitCode}; }

}  // namespace plat
