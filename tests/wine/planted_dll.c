/* A stand-in for a system DLL, as a web page might drop one beside the exe
 * in a Downloads folder. Loading it leaves a marker file beside it,
 * "<its path>.loaded"; its exports carry the names the clock's system
 * functions have, so a loader that binds to it starts the clock, and then
 * does nothing (each takes the bytes of arguments its namesake takes, as the
 * callee clears them from the stack). case_dll_plant.sh builds it as
 * winmm.dll and msimg32.dll. */
/* Without the system's own declarations of those functions. */
#define WIN32_LEAN_AND_MEAN
#define NOGDI
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved) {
  (void)reserved;
  if (reason == DLL_PROCESS_ATTACH) {
    WCHAR marker[MAX_PATH + 8];
    DWORD length = GetModuleFileNameW(self, marker, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
      lstrcpyW(marker + length, L".loaded");
      HANDLE file = CreateFileW(marker, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
      if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
  }
  return TRUE;
}

__declspec(dllexport) BOOL WINAPI PlaySoundA(LPCSTR sound, HMODULE module, DWORD flags) {
  (void)sound, (void)module, (void)flags;
  return FALSE;
}

__declspec(dllexport) BOOL WINAPI AlphaBlend(HDC dc, int x, int y, int w, int h, HDC source, int sx,
                                             int sy, int sw, int sh, DWORD blend) {
  (void)dc, (void)x, (void)y, (void)w, (void)h, (void)source, (void)sx, (void)sy, (void)sw,
      (void)sh, (void)blend;
  return FALSE;
}

__declspec(dllexport) BOOL WINAPI TransparentBlt(HDC dc, int x, int y, int w, int h, HDC source,
                                                 int sx, int sy, int sw, int sh, UINT key) {
  (void)dc, (void)x, (void)y, (void)w, (void)h, (void)source, (void)sx, (void)sy, (void)sw,
      (void)sh, (void)key;
  return FALSE;
}
