// footprint_floor: the least a tray clock can be, measured by the footprint
// bench beside Torvi_Saat.exe in the same run: one icon in the tray, and a
// timer that reads the local time once a second. Built as the exe is
// (optimised for size, static, stripped), so that the clock's figures read
// as a ratio to it.
//
// Built with FLOOR_SPEAKS it is the least a talking tray clock can be: the
// same, with the exe's manifest (common controls 6) and one clip in the
// exe's format played from its resource once the icon is in the tray, so
// that it holds the sound stack as the clock does after its first clip.
#include <windows.h>
// shellapi.h needs windows.h before it.
#include <shellapi.h>
#ifdef FLOOR_SPEAKS
#include <mmsystem.h>
#endif

namespace {

constexpr UINT_PTR kTick = 1;

LRESULT CALLBACK FloorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER: {
      SYSTEMTIME now;
      GetLocalTime(&now);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = FloorProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"FootprintFloor";
  if (!RegisterClassW(&windowClass)) return 1;
  // Hidden and top-level, as the clock's tray window is.
  const HWND window =
      CreateWindowExW(0, windowClass.lpszClassName, L"footprint floor", WS_OVERLAPPED, 0, 0, 0, 0,
                      nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  NOTIFYICONDATAW icon{};
  icon.cbSize = sizeof icon;
  icon.hWnd = window;
  icon.uFlags = NIF_ICON | NIF_TIP;
  icon.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  lstrcpynW(icon.szTip, L"footprint floor", ARRAYSIZE(icon.szTip));
  Shell_NotifyIconW(NIM_ADD, &icon);
#ifdef FLOOR_SPEAKS
  PlaySoundW(MAKEINTRESOURCEW(100), instance, SND_RESOURCE | SND_ASYNC);
#endif
  SetTimer(window, kTick, 1000, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  Shell_NotifyIconW(NIM_DELETE, &icon);
  return 0;
}
