// System error codes that the units compare, by their <windows.h> names
// (the trailing _ keeps them clear of its macros), for the native build too,
// which has no <windows.h>. ERROR_ACCESS_DENIED_ lives in kernel.h.
#pragma once

#include <cstdint>

namespace plat {

constexpr std::uint32_t ERROR_FILE_NOT_FOUND_ = 2;
constexpr std::uint32_t ERROR_PATH_NOT_FOUND_ = 3;
constexpr std::uint32_t ERROR_WRITE_PROTECT_ = 19;
constexpr std::uint32_t ERROR_NETWORK_ACCESS_DENIED_ = 65;
constexpr std::uint32_t ERROR_INVALID_PARAMETER_ = 87;
constexpr std::uint32_t ERROR_DISK_FULL_ = 112;
constexpr std::uint32_t ERROR_FILE_TOO_LARGE_ = 223;

}  // namespace plat
