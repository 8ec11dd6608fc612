#include "platform/shell.h"

#include <windows.h>
// After <windows.h>.
#include <shellapi.h>

#include <cstddef>

namespace plat {

// Our records must be the shell's own V1 and V2 forms on every target, or
// the shell reads the wrong bytes (the shell tells the form by cbSize).
static_assert(sizeof(NotifyIconDataV1) == NOTIFYICONDATAW_V1_SIZE);
static_assert(sizeof(NotifyIconDataV2) == NOTIFYICONDATAW_V2_SIZE);
static_assert(sizeof(char16_t) == sizeof(WCHAR));
static_assert(offsetof(NotifyIconDataV1, hIcon) == offsetof(NOTIFYICONDATAW, hIcon));
static_assert(offsetof(NotifyIconDataV2, szTip) == offsetof(NOTIFYICONDATAW, szTip));
static_assert(offsetof(NotifyIconDataV2, szInfo) == offsetof(NOTIFYICONDATAW, szInfo));
static_assert(offsetof(NotifyIconDataV2, uTimeout) == offsetof(NOTIFYICONDATAW, uTimeout));
static_assert(offsetof(NotifyIconDataV2, szInfoTitle) == offsetof(NOTIFYICONDATAW, szInfoTitle));
static_assert(offsetof(NotifyIconDataV2, dwInfoFlags) == offsetof(NOTIFYICONDATAW, dwInfoFlags));
#ifdef _WIN64
static_assert(sizeof(NotifyIconDataV1) == 168 && sizeof(NotifyIconDataV2) == 952);
#endif

static_assert(NIM_ADD_ == NIM_ADD && NIM_MODIFY_ == NIM_MODIFY && NIM_DELETE_ == NIM_DELETE &&
              NIM_SETVERSION_ == NIM_SETVERSION);
static_assert(NIF_MESSAGE_ == NIF_MESSAGE && NIF_ICON_ == NIF_ICON && NIF_TIP_ == NIF_TIP &&
              NIF_INFO_ == NIF_INFO && NIIF_INFO_ == NIIF_INFO && NIIF_NOSOUND_ == NIIF_NOSOUND &&
              NIIF_RESPECT_QUIET_TIME_ == NIIF_RESPECT_QUIET_TIME);
static_assert(static_cast<int>(TUserNotificationState::NotPresent) == QUNS_NOT_PRESENT &&
              static_cast<int>(TUserNotificationState::Busy) == QUNS_BUSY &&
              static_cast<int>(TUserNotificationState::RunningD3DFullScreen) ==
                  QUNS_RUNNING_D3D_FULL_SCREEN &&
              static_cast<int>(TUserNotificationState::PresentationMode) ==
                  QUNS_PRESENTATION_MODE &&
              static_cast<int>(TUserNotificationState::AcceptsNotifications) ==
                  QUNS_ACCEPTS_NOTIFICATIONS &&
              static_cast<int>(TUserNotificationState::QuietTime) == QUNS_QUIET_TIME &&
              static_cast<int>(TUserNotificationState::App) == QUNS_APP);
static_assert(NIN_BALLOONSHOW_ == NIN_BALLOONSHOW && NIN_BALLOONHIDE_ == NIN_BALLOONHIDE &&
              NIN_BALLOONTIMEOUT_ == NIN_BALLOONTIMEOUT &&
              NIN_BALLOONUSERCLICK_ == NIN_BALLOONUSERCLICK);

bool Shell_NotifyIconW(std::uint32_t message, void* data) {
  return ::Shell_NotifyIconW(message, static_cast<PNOTIFYICONDATAW>(data)) != FALSE;
}

TUserNotificationState QueryUserNotificationState() {
  QUERY_USER_NOTIFICATION_STATE state{};
  if (FAILED(SHQueryUserNotificationState(&state))) return TUserNotificationState::Unknown;
  const int value = static_cast<int>(state);
  return value >= QUNS_NOT_PRESENT && value <= QUNS_APP ? static_cast<TUserNotificationState>(value)
                                                        : TUserNotificationState::Unknown;
}

std::uint32_t RegisterWindowMessageA(const char* name) { return ::RegisterWindowMessageA(name); }

}  // namespace plat
