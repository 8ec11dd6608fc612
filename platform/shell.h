// The shell's notification area: the record forms the components hand to
// Shell_NotifyIconW, and its messages and flags.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text.h"
#include "types.h"

namespace plat {

constexpr std::uint32_t NIM_ADD_ = 0;
constexpr std::uint32_t NIM_MODIFY_ = 1;
constexpr std::uint32_t NIM_DELETE_ = 2;
constexpr std::uint32_t NIM_SETVERSION_ = 4;

constexpr std::uint32_t NIF_MESSAGE_ = 1;
constexpr std::uint32_t NIF_ICON_ = 2;
constexpr std::uint32_t NIF_TIP_ = 4;
constexpr std::uint32_t NIF_INFO_ = 16;

constexpr std::uint32_t NIIF_INFO_ = 1;
constexpr std::uint32_t NIIF_NOSOUND_ = 0x10;             // no notification sound
constexpr std::uint32_t NIIF_RESPECT_QUIET_TIME_ = 0x80;  // held back in the shell's quiet time

constexpr std::uint32_t NIN_BALLOONSHOW_ = WM_USER_ + 2;       // 1026
constexpr std::uint32_t NIN_BALLOONHIDE_ = WM_USER_ + 3;       // 1027
constexpr std::uint32_t NIN_BALLOONTIMEOUT_ = WM_USER_ + 4;    // 1028
constexpr std::uint32_t NIN_BALLOONUSERCLICK_ = WM_USER_ + 5;  // 1029

// The records' texts are UTF-16, so the shell shows every Turkish letter
// whatever the system's ANSI code page; their limits count UTF-16 units.

// The first form of NOTIFYICONDATAW (152 bytes on 32-bit Windows).
struct NotifyIconDataV1 {
  std::uint32_t cbSize;
  WindowHandle hWnd;
  std::uint32_t uID;
  std::uint32_t uFlags;
  std::uint32_t uCallbackMessage;
  IconHandle hIcon;
  char16_t szTip[64];
};

// The form with the balloon members (936 bytes on 32-bit Windows).
struct NotifyIconDataV2 {
  std::uint32_t cbSize;
  WindowHandle hWnd;
  std::uint32_t uID;
  std::uint32_t uFlags;
  std::uint32_t uCallbackMessage;
  IconHandle hIcon;
  char16_t szTip[128];
  std::uint32_t dwState;
  std::uint32_t dwStateMask;
  char16_t szInfo[256];
  union {
    std::uint32_t uTimeout;
    std::uint32_t uVersion;
  };
  char16_t szInfoTitle[64];
  std::uint32_t dwInfoFlags;
};

#if !defined(_WIN32) || !defined(_WIN64)
static_assert(sizeof(NotifyIconDataV1) == 152, "the 32-bit record is 152 bytes");
static_assert(sizeof(NotifyIconDataV2) == 936, "the 32-bit balloon record is 936 bytes");
#endif

// Puts the program's Windows-1254 text into a field of a record, as much of
// it as fits before the terminating NUL. Each of its characters is one UTF-16
// unit, so the field's limit cuts the text where it cut the single bytes.
template <std::size_t N>
void SetRecordText(char16_t (&field)[N], std::string_view text) {
  const std::u16string wide = Wide(text);
  const std::size_t length = std::min(wide.size(), N - 1);
  std::copy_n(wide.data(), length, field);
  field[length] = u'\0';
}

// Hands a record (either form; the shell reads cbSize) to the shell.
bool Shell_NotifyIconW(std::uint32_t message, void* data);

// Whether the user can be interrupted now, as the shell answers it; the
// values are the shell's own (QUNS_*).
enum class TUserNotificationState : int {
  Unknown = 0,               // the shell gave no answer
  NotPresent = 1,            // screen locked, screen saver, another user switched in
  Busy = 2,                  // a program fills the screen
  RunningD3DFullScreen = 3,  // a full-screen Direct3D program (a game)
  PresentationMode = 4,      // the user has said a presentation is on
  AcceptsNotifications = 5,
  QuietTime = 6,  // the first hour after a new user's first log-on
  App = 7,        // an immersive (store) app is in front
};
TUserNotificationState QueryUserNotificationState();

// The message number of a registered window message ("TaskbarCreated").
std::uint32_t RegisterWindowMessageA(const char* name);

}  // namespace plat
