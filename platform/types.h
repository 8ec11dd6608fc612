// Basic types shared by the whole program: handles, messages, events, colours.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#ifdef _WIN32
// The system's handle types as <windows.h> declares them, so that a handle
// passes between the interface and the Win32 backend as it is (the backend
// checks that they agree); the interface never includes the system's headers.
struct HWND__;
struct HICON__;
struct HINSTANCE__;
struct HMENU__;
#endif

namespace plat {

#ifdef _WIN32
using WindowHandle = HWND__*;
using IconHandle = HICON__*;
using ModuleHandle = HINSTANCE__*;
using MenuHandle = HMENU__*;
using KernelHandle = void*;
#ifdef _WIN64
using WParam = unsigned long long;
using LParam = long long;
#else
using WParam = unsigned int;
using LParam = long;
#endif
using LResult = LParam;
#else
// The simulated desktop hands out 32-bit handles, so records given to its
// shell have the byte layout of the 32-bit Windows build.
using WindowHandle = std::uint32_t;
using IconHandle = std::uint32_t;
using ModuleHandle = std::uint32_t;
using MenuHandle = std::uint32_t;
using KernelHandle = std::uint32_t;
using WParam = std::uint32_t;
using LParam = std::int32_t;
using LResult = std::int32_t;
#endif

// Single-byte text in the Windows-1254 (Turkish) code page.
using AnsiString = std::string;

// One window message, passed by reference to the procedures that act on it.
struct TMessage {
  std::uint32_t Msg = 0;
  WParam WParam_ = 0;
  LParam LParam_ = 0;
  LResult Result = 0;
};

using WindowProc = std::function<void(TMessage&)>;

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Key and button state, as a bit set.
enum TShiftFlag : std::uint8_t {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
  ssDouble = 64,
};
using TShiftState = std::uint8_t;

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

// Colour as 0x00BBGGRR, or one of the system colours below.
using TColor = std::uint32_t;
constexpr TColor RGBColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return r | (g << 8) | (std::uint32_t(b) << 16);
}
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlack = 0x000000;
constexpr TColor clBtnFace = 0xFF00000F;     // the system's button-face colour
constexpr TColor clWindowText = 0xFF000008;  // the system's window-text colour
constexpr TColor clWindow = 0xFF000005;
constexpr TColor clBtnText = 0xFF000012;
constexpr TColor clHighlight = 0xFF00000D;  // behind what is selected
constexpr TColor clHighlightText = 0xFF00000E;
// The system's colour behind a system colour's value, by its index.
constexpr int SystemColorIndex(TColor color) { return static_cast<int>(color & 0xFF); }
constexpr bool IsSystemColor(TColor color) { return (color & 0xFF000000) == 0xFF000000; }
constexpr TColor clNone = 0x1FFFFFFF;

// Window messages the program uses, by the system's numbers (the trailing
// _ keeps them clear of <windows.h>'s macros in the Win32 backend).
constexpr std::uint32_t WM_NULL_ = 0;
constexpr std::uint32_t WM_DESTROY_ = 2;
constexpr std::uint32_t WM_CLOSE_ = 0x10;
constexpr std::uint32_t WM_SYSCOLORCHANGE_ = 0x15;
constexpr std::uint32_t WM_SETTINGCHANGE_ = 0x1A;  // wParam: the SPI_SET* changed
constexpr std::uint32_t SPI_SETHIGHCONTRAST_ = 0x43;
constexpr std::uint32_t WM_COMMAND_ = 0x111;
constexpr std::uint32_t WM_TIMER_ = 0x113;
constexpr std::uint32_t WM_MOUSEMOVE_ = 0x200;
constexpr std::uint32_t WM_LBUTTONDOWN_ = 0x201;
constexpr std::uint32_t WM_LBUTTONUP_ = 0x202;
constexpr std::uint32_t WM_LBUTTONDBLCLK_ = 0x203;
constexpr std::uint32_t WM_RBUTTONDOWN_ = 0x204;
constexpr std::uint32_t WM_RBUTTONUP_ = 0x205;
constexpr std::uint32_t WM_RBUTTONDBLCLK_ = 0x206;
constexpr std::uint32_t WM_MBUTTONDOWN_ = 0x207;
constexpr std::uint32_t WM_USER_ = 0x400;

// Virtual keys the program uses.
constexpr int VK_TAB_ = 0x09;
constexpr int VK_RETURN_ = 0x0D;
constexpr int VK_SHIFT_ = 0x10;
constexpr int VK_CONTROL_ = 0x11;
constexpr int VK_MENU_ = 0x12;
constexpr int VK_ESCAPE_ = 0x1B;

struct TPoint {
  int X = 0;
  int Y = 0;
};

}  // namespace plat
