// The user's high-contrast setting. Built into each exe itself (the
// backend's library leaves it out), so that only the test build has the
// override below, and the shipped exe reads the system alone.
#include <windows.h>

#include "platform/backend.h"

namespace plat::backend {

bool HighContrast() {
#ifdef BELMORA_TEST_HOOKS
  // Wine cannot turn high contrast on: its tests ask for it here.
  wchar_t forced[2] = {};
  if (GetEnvironmentVariableW(L"BELMORA_HIGH_CONTRAST", forced, 2) == 1 && forced[0] == L'1')
    return true;
#endif
  HIGHCONTRASTW setting{};
  setting.cbSize = sizeof setting;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0) &&
         (setting.dwFlags & HCF_HIGHCONTRASTON);
}

}  // namespace plat::backend
