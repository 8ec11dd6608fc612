// Torvi_Saat: the program's start.
#include "app/Torvi.h"
#include "platform/application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Before anything else: whatever the system loads from now on on the
  // program's behalf comes from System32, never from the exe's folder, where
  // a portable copy in Downloads may have files it never brought. (The exe
  // cannot ask the same for its own imports: GNU ld writes no load
  // configuration. So it imports only DLLs that Windows guards.)
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  plat::TApplication application;
  TorviSaat(application);
  return 0;
}
