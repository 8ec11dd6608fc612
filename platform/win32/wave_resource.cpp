// The voice clips' bytes, as the module carries them.
#include "platform/backend.h"
#include "platform/voice_player.h"
// After <windows.h>, which the platform's headers bring.
#include <mmsystem.h>

namespace plat::backend {

static_assert(SND_MEMORY_ == SND_MEMORY);

std::span<const std::uint8_t> WaveResource(const char* name, ModuleHandle module) {
  // A loaded resource is never freed: it lives as long as its module.
  const HRSRC found = FindResourceA(module, name, "WAVE");
  if (!found) return {};
  const HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  return {static_cast<const std::uint8_t*>(bytes), SizeofResource(module, found)};
}

}  // namespace plat::backend
