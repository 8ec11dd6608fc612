// Failed system calls as exceptions that carry the system's error code.
#pragma once

#include <string_view>

namespace plat::win32 {

// Raises EOSError with what could not be done and the calling thread's last
// error, its code and the system's text for it.
[[noreturn]] void ThrowLastError(std::string_view what);

}  // namespace plat::win32
