// The exe's entry point, built into the exe itself (the backend's library
// leaves it out): it makes the process safe, then runs the program's start.
#include <windows.h>

#include "platform/application.h"
#include "platform/win32/fit_report.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Before anything else: whatever the system loads from now on on the
  // program's behalf comes from System32, never from the exe's folder, where
  // a portable copy in Downloads may have files it never brought. (The exe
  // cannot ask the same for its own imports: GNU ld writes no load
  // configuration. So it imports only DLLs that Windows guards.)
  // Windows 7 has the call only with its update KB2533623: looked up, so
  // that the clock still starts without it.
  using SetDirectories = BOOL(WINAPI*)(DWORD);
  if (const auto setDirectories = reinterpret_cast<SetDirectories>(reinterpret_cast<void*>(
          GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories"))))
    setDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
#ifdef BELMORA_TEST_HOOKS
  plat::win32::StartFitReport();
#endif
  return plat::ProgramMain();
}
