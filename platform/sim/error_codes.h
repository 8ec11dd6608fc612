// The system error codes the simulated desktop gives, by the names
// <windows.h> gives them on Windows.
#pragma once

namespace sim {

constexpr int ERROR_FILE_NOT_FOUND = 2;
constexpr int ERROR_PATH_NOT_FOUND = 3;
constexpr int ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr int ERROR_ACCESS_DENIED = 5;
constexpr int ERROR_INVALID_HANDLE = 6;
constexpr int ERROR_WRITE_PROTECT = 19;
constexpr int ERROR_SHARING_VIOLATION = 32;
constexpr int ERROR_LOCK_VIOLATION = 33;
constexpr int ERROR_INVALID_PARAMETER = 87;
constexpr int ERROR_DISK_FULL = 112;
constexpr int ERROR_NEGATIVE_SEEK = 131;
constexpr int ERROR_FILENAME_EXCED_RANGE = 206;
constexpr int ERROR_IO_DEVICE = 1117;

}  // namespace sim
