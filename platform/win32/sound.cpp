#include "platform/sound.h"

#include <mmsystem.h>

namespace plat {

static_assert(SND_ASYNC_ == SND_ASYNC && SND_RESOURCE_ == SND_RESOURCE);

bool PlaySoundA(const char* name, ModuleHandle module, std::uint32_t flags) {
  return ::PlaySoundA(name, module, flags) != FALSE;
}

}  // namespace plat
