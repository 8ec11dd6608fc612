#include "platform/sound.h"

#include <windows.h>
// After <windows.h>.
#include <mmsystem.h>

#include "platform/win32/system_dll.h"

namespace plat {

static_assert(SND_ASYNC_ == SND_ASYNC && SND_RESOURCE_ == SND_RESOURCE);

namespace {

// winmm is no known DLL: it comes from System32, never from beside the exe.
decltype(&::PlaySoundA) SystemPlaySoundA() {
  static const auto playSound =
      win32::SystemFunction<decltype(&::PlaySoundA)>(L"winmm.dll", "PlaySoundA");
  return playSound;
}

}  // namespace

bool PlaySoundA(const char* name, ModuleHandle module, std::uint32_t flags) {
  return SystemPlaySoundA()(name, module, flags) != FALSE;
}

}  // namespace plat
