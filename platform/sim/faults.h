// Injected file system faults, for the simulated record file.
#pragma once

#include <optional>

#include "sim.h"

namespace sim {

// The OS code of the next injected fault of that kind, if one is pending;
// taking it uses it up.
std::optional<int> takeFileFault(FileOp op);

}  // namespace sim
