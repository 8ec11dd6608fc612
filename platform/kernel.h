// Kernel services: the module, the process, mutexes, folders.
#pragma once

#include <cstdint>
#include <string>

#include "types.h"

namespace plat {

constexpr std::uint32_t ERROR_ALREADY_EXISTS_ = 183;
constexpr std::uint32_t ERROR_ACCESS_DENIED_ = 5;
constexpr std::uint32_t ERROR_INVALID_HANDLE_ = 6;

// The program's own module.
ModuleHandle HInstance();
// Full path of the running executable, UTF-8.
std::string ExeName();
// Directory part of a path, without a trailing separator.
std::string ExtractFileDir(const std::string& path);
// The user's roaming application data folder, UTF-8; empty when unknown.
std::string AppDataDir();
// Creates a directory; true when it exists afterwards.
bool ForceDirectory(const std::string& utf8Path);
bool FileExists(const std::string& utf8Path);

struct MutexResult {
  KernelHandle Handle{};
  std::uint32_t LastError = 0;
};
// A named mutex, not initially owned; the handle stays open for the process.
MutexResult CreateMutexA(const char* name);

// Ends the process at once with the exit code.
[[noreturn]] void Halt(int exitCode);

}  // namespace plat
