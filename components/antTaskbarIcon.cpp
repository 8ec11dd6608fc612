#include "components/antTaskbarIcon.h"

#include <type_traits>

#include "platform/application.h"
#include "platform/text.h"
#include "platform/winapi.h"

using namespace plat;

namespace {

// The message the shell sends to the hidden window about the icon.
constexpr std::uint32_t kCallbackMessage = WM_USER_ + 1;
// The shell keeps the tooltip in 64 UTF-16 units with its terminating NUL.
constexpr std::size_t kMaxHint = std::extent_v<decltype(NotifyIconDataV1::szTip)> - 1;

}  // namespace

TShiftState GetShiftState() {
  TShiftState shift = 0;
  if (plat::GetKeyState(VK_SHIFT_) < 0) shift |= ssShift;
  if (plat::GetKeyState(VK_CONTROL_) < 0) shift |= ssCtrl;
  if (plat::GetKeyState(VK_MENU_) < 0) shift |= ssAlt;
  return shift;
}

TantTaskbarIcon::TantTaskbarIcon(TComponent* owner)
    : TComponent(owner), taskbarCreated_(plat::RegisterWindowMessageA("TaskbarCreated")) {
  windowHandle_ = plat::AllocateHWnd([this](TMessage& message) { WndProc(message); });
  // Explorer runs at the user's integrity level: a clock started as
  // administrator would never hear that the taskbar is back.
  if (taskbarCreated_ != 0)
    plat::ChangeWindowMessageFilterEx(windowHandle_, taskbarCreated_, plat::MSGFLT_ALLOW_);
}

TantTaskbarIcon::~TantTaskbarIcon() {
  try {
    SetVisible(false);
  } catch (const EantTaskbarIcon&) {
    // Nobody is left to tell; the window and the icon must go all the same.
  }
  plat::DeallocateHWnd(windowHandle_);
}

void TantTaskbarIcon::Loaded() {
  TComponent::Loaded();
  if (visible_) ShowIcon();
}

void TantTaskbarIcon::Notification(TComponent* component, TOperation operation) {
  if (operation == TOperation::opRemove) {
    if (component == PopupMenu) PopupMenu = nullptr;
    if (component == imageList_) imageList_ = nullptr;
  }
  TComponent::Notification(component, operation);
}

void TantTaskbarIcon::WndProc(TMessage& message) {
  if (taskbarCreated_ != 0 && message.Msg == taskbarCreated_) {
    // Explorer has started again with an empty tray.
    inTray_ = false;
    if (visible_) AddOrRetry();
    message.Result = 0;
    return;
  }
  if (message.Msg != kCallbackMessage || !enabled_) {
    message.Result =
        plat::DefWindowProcA(windowHandle_, message.Msg, message.WParam_, message.LParam_);
    return;
  }
  TPoint cursor;
  plat::GetCursorPos(cursor);
  message.Result = 0;
  switch (message.LParam_) {
    case WM_LBUTTONDOWN_:
      clickPending_ = true;
      DoMouseDown(TMouseButton::mbLeft, GetShiftState() | ssLeft, cursor.X, cursor.Y);
      break;
    case WM_LBUTTONUP_:
      DoMouseUp(TMouseButton::mbLeft, GetShiftState() | ssLeft, cursor.X, cursor.Y);
      if (clickPending_) DoClick();
      clickPending_ = false;
      break;
    case WM_LBUTTONDBLCLK_:
      DoDblClick();
      break;
    case WM_RBUTTONDOWN_:
      plat::SetForegroundWindow(windowHandle_);
      DoMouseDown(TMouseButton::mbRight, GetShiftState() | ssRight, cursor.X, cursor.Y);
      break;
    case WM_RBUTTONUP_:
      DoPopupMenu();
      DoMouseUp(TMouseButton::mbRight, GetShiftState() | ssRight, cursor.X, cursor.Y);
      break;
    default:
      break;
  }
}

void TantTaskbarIcon::FillIconData() {
  iconData_.cbSize = sizeof(iconData_);
  iconData_.hWnd = windowHandle_;
  iconData_.uID = static_cast<std::uint32_t>(iconID_);
  iconData_.uFlags = iconFlags_;
  iconData_.uCallbackMessage = kCallbackMessage;
  iconData_.hIcon = icon_.Handle();
  SetRecordText(iconData_.szTip, hint_);
}

bool TantTaskbarIcon::Notify(std::uint32_t message, const char* failure) {
  try {
    FillIconData();
    return plat::Shell_NotifyIconW(message, &iconData_);
  } catch (...) {
    throw EantTaskbarIcon(FormatMessage1(failure, Name), std::current_exception());
  }
}

void TantTaskbarIcon::AddToTaskbar() {
  if (Notify(NIM_ADD_, "%s.AddToTaskbar failed")) inTray_ = true;
}

void TantTaskbarIcon::DeleteFromTaskbar() {
  Notify(NIM_DELETE_, "%s.DeleteFromTaskbar failed");
  inTray_ = false;
}

void TantTaskbarIcon::UpDate() {
  if (Notify(NIM_MODIFY_, "%s.UpDate failed")) inTray_ = true;
}

void TantTaskbarIcon::LoadFromImageList() {
  if (!imageList_) return;
  icon_.Clear();
  imageList_->GetIcon(imageIndex_, icon_);
  UpDate();
}

void TantTaskbarIcon::DoMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TantTaskbarIcon::DoMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // The icon's window took the foreground for the menu; give it back to the
  // program so that its windows come up in front.
  plat::SetForegroundWindow(Application->Handle());
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TantTaskbarIcon::DoClick() {
  if (OnClick) OnClick(this);
}

void TantTaskbarIcon::DoDblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TantTaskbarIcon::SetIcon(const TIcon& value) {
  icon_.Assign(value);
  UpDate();
}

void TantTaskbarIcon::SetImageList(TImageList* value) {
  imageList_ = value;
  LoadFromImageList();
}

void TantTaskbarIcon::SetImageIndex(int value) {
  imageIndex_ = value;
  LoadFromImageList();
}

void TantTaskbarIcon::SetIconID(int value) {
  if (value == iconID_) return;
  const bool wasVisible = visible_;
  SetVisible(false);
  iconID_ = value;
  SetVisible(wasVisible);
}

void TantTaskbarIcon::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  if (value)
    ShowIcon();
  else
    HideIcon();
}

void TantTaskbarIcon::SetEnabled(bool value) { enabled_ = value; }

void TantTaskbarIcon::SetHint(const AnsiString& value) {
  hint_ = value.substr(0, kMaxHint);
  UpDate();
}

void TantTaskbarIcon::ShowIcon() {
  iconFlags_ |= NIF_ICON_;
  AddOrRetry();
  visible_ = true;
  if (OnShow) OnShow(this);
}

void TantTaskbarIcon::HideIcon() {
  iconFlags_ &= ~NIF_ICON_;
  SetRetrying(false);
  DeleteFromTaskbar();
  visible_ = false;
  if (OnHide) OnHide(this);
}

void TantTaskbarIcon::DoPopupMenu() {
  if (!PopupMenu) return;
  TPoint cursor;
  plat::GetCursorPos(cursor);
  PopupMenu->Popup(cursor.X, cursor.Y);
  // Lets the menu's window see a message of ours, so that it closes at the
  // next click elsewhere.
  plat::PostMessageA(windowHandle_, WM_NULL_, 0, 0);
  if (OnPopupMenu) OnPopupMenu(this);
}

void TantTaskbarIcon::AddOrRetry() {
  AddToTaskbar();
  // Refused although the icon is not there: the taskbar does not exist yet
  // (a start at log-on) or was too busy to answer.
  SetRetrying(!inTray_);
}

void TantTaskbarIcon::SetRetrying(bool on) {
  if (on && !retry_) {
    retry_ = std::make_unique<TTimer>(nullptr);
    retry_->SetInterval(kAddRetryMs);
    retry_->OnTimer = [this](TObject*) { RetryAdd(); };
  }
  if (retry_) retry_->SetEnabled(on);
}

void TantTaskbarIcon::RetryAdd() {
  // Stopped first, so that an add that raises is reported once, not every tick.
  SetRetrying(false);
  AddToTaskbar();
  // A refusal may also mean that an earlier add went through unanswered.
  if (!inTray_) UpDate();
  SetRetrying(!inTray_);
}
