#include "components/TrayBalon.h"

#include <cstring>

#include "platform/winapi.h"

using namespace plat;

namespace {

// The message the shell sends to the balloon's window, private to it.
constexpr std::uint32_t kBalloonMessage = 0x7658;
// Asks the shell for the behaviour of the version that reports balloon
// clicks and time-outs.
constexpr std::uint32_t kShellVersion = 3;

}  // namespace

TTrayBalon::TTrayBalon(TComponent* owner) : TComponent(owner) {}

TTrayBalon::~TTrayBalon() {
  icon_.Clear();
  RemoveFromTray();
}

bool TTrayBalon::AddToTray() {
  // A window of an earlier add is never lost, nor its icon left behind.
  if (holdsWindow_) RemoveFromTray();
  balloonData_.cbSize = sizeof(balloonData_);
  balloonData_.hWnd = plat::AllocateHWnd([this](TMessage& message) { BalloonWndProc(message); });
  holdsWindow_ = true;
  balloonData_.uID = 0;
  balloonData_.uFlags = NIF_MESSAGE_ | NIF_ICON_ | NIF_TIP_;
  balloonData_.uCallbackMessage = kBalloonMessage;
  balloonData_.hIcon = icon_.Handle();
  std::memset(balloonData_.szTip, 0, sizeof(balloonData_.szTip));
  return plat::Shell_NotifyIconW(NIM_ADD_, &balloonData_);
}

bool TTrayBalon::ShowBalloon() {
  // The handler may still change the texts and the time-out.
  if (OnShow) OnShow(this);
  balloonData_.cbSize = sizeof(balloonData_);
  balloonData_.uFlags = NIF_INFO_;
  SetRecordText(balloonData_.szInfo, TipInfo);
  balloonData_.uTimeout = TimeOutInterval;
  SetRecordText(balloonData_.szInfoTitle, TipTitle);
  balloonData_.dwInfoFlags = InfoFlags;
  plat::Shell_NotifyIconW(NIM_MODIFY_, &balloonData_);
  balloonData_.uVersion = kShellVersion;
  return plat::Shell_NotifyIconW(NIM_SETVERSION_, &balloonData_);
}

bool TTrayBalon::RemoveFromTray() {
  if (holdsWindow_) {
    plat::DeallocateHWnd(balloonData_.hWnd);
    holdsWindow_ = false;
  }
  // The handle's value stays in the record: the shell still knows the icon by it.
  return plat::Shell_NotifyIconW(NIM_DELETE_, &balloonData_);
}

void TTrayBalon::BalloonWndProc(TMessage& message) {
  if (message.Msg != kBalloonMessage) {
    message.Result =
        plat::DefWindowProcA(balloonData_.hWnd, message.Msg, message.WParam_, message.LParam_);
    return;
  }
  message.Result = 0;
  if (message.LParam_ == NIN_BALLOONUSERCLICK_) {
    if (OnUserClick) OnUserClick(this);
  } else if (message.LParam_ == NIN_BALLOONTIMEOUT_) {
    if (OnTimeOut) OnTimeOut(this);
  }
}
