// What the simulated record file shares with the rest of the simulated
// desktop's file system: injected faults and the mapping of paths.
#pragma once

#include <optional>
#include <string>

#include "sim.h"

namespace sim {

// The code of a Write fault that stands for a full disk: the write stores
// nothing and says so by its count, as WriteFile does.
constexpr int kShortWrite = 101;

// The OS code of the next injected fault of that kind, if one is pending;
// taking it uses it up.
std::optional<int> TakeFileFault(FileOp op);

// The program builds Windows paths ("dir\name", UTF-8); the test machine's
// separator is "/".
std::string HostPath(std::string windowsPath);

// errno as the Windows error code that the same failure gives there.
int WindowsCode(int error);

}  // namespace sim
