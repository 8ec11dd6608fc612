// The waveform sound service.
#pragma once

#include <cstdint>

#include "types.h"

namespace plat {

constexpr std::uint32_t SND_ASYNC_ = 0x0001;
constexpr std::uint32_t SND_RESOURCE_ = 0x00040004;

// Plays a WAVE resource of `module` by name ("#504") and returns at once; a
// new request stops the clip of this process still playing.
bool PlaySoundA(const char* name, ModuleHandle module, std::uint32_t flags);

}  // namespace plat
