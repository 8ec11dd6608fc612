// TantTaskbarIcon: one icon in the shell's notification area, with a
// tooltip, a popup menu on the right button and mouse events.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/component.h"
#include "platform/errors.h"
#include "platform/icon.h"
#include "platform/menu.h"
#include "platform/shell.h"
#include "platform/timer.h"

class EantTaskbarIcon : public plat::Exception {
 public:
  using plat::Exception::Exception;
};

// Shift, Alt and Ctrl for the keys down right now.
plat::TShiftState GetShiftState();

class TantTaskbarIcon : public plat::TComponent {
 public:
  explicit TantTaskbarIcon(plat::TComponent* owner);
  ~TantTaskbarIcon() override;

  void Loaded() override;
  void Notification(plat::TComponent* component, plat::TOperation operation) override;

  virtual void WndProc(plat::TMessage& message);
  virtual void FillIconData();
  virtual void AddToTaskbar();
  virtual void DeleteFromTaskbar();
  virtual void LoadFromImageList();
  virtual void DoMouseDown(plat::TMouseButton button, plat::TShiftState shift, int x, int y);
  virtual void DoMouseUp(plat::TMouseButton button, plat::TShiftState shift, int x, int y);
  virtual void DoClick();
  virtual void DoDblClick();
  virtual void SetIcon(const plat::TIcon& value);
  virtual void SetImageList(plat::TImageList* value);
  virtual void SetImageIndex(int value);
  virtual void SetIconID(int value);
  virtual void SetVisible(bool value);
  virtual void SetEnabled(bool value);
  virtual void SetHint(const plat::AnsiString& value);
  virtual void UpDate();
  virtual void ShowIcon();
  virtual void HideIcon();
  virtual void DoPopupMenu();

  plat::TIcon& Icon() { return icon_; }
  plat::TImageList* ImageList() const { return imageList_; }
  int ImageIndex() const { return imageIndex_; }
  int IconID() const { return iconID_; }
  bool Visible() const { return visible_; }
  bool Enabled() const { return enabled_; }
  const plat::AnsiString& Hint() const { return hint_; }
  plat::WindowHandle WindowHandle() const { return windowHandle_; }
  std::uint32_t IconFlags() const { return iconFlags_; }
  const plat::NotifyIconDataV1& IconData() const { return iconData_; }

  plat::TPopupMenu* PopupMenu = nullptr;
  plat::TMouseEvent OnMouseDown;
  plat::TMouseEvent OnMouseUp;
  plat::TNotifyEvent OnClick;
  plat::TNotifyEvent OnDblClick;
  plat::TNotifyEvent OnPopupMenu;
  plat::TNotifyEvent OnShow;
  plat::TNotifyEvent OnHide;

  // How long a refused add waits before it is tried again.
  static constexpr std::uint32_t kAddRetryMs = 1000;

 private:
  // Fills the record, hands it to the shell and reports whether the shell
  // accepted it; an exception on the way becomes EantTaskbarIcon with
  // `failure` applied to Name.
  bool Notify(std::uint32_t message, const char* failure);
  // Adds the icon; while the shell refuses it although it is not there, the
  // add is tried again on a timer until it is accepted or the icon hidden.
  void AddOrRetry();
  void SetRetrying(bool on);
  void RetryAdd();

  plat::WindowHandle windowHandle_{};
  plat::NotifyIconDataV1 iconData_{};
  plat::TIcon icon_;
  plat::TImageList* imageList_ = nullptr;
  int imageIndex_ = 0;
  int iconID_ = 0;
  std::uint32_t iconFlags_ = plat::NIF_MESSAGE_ | plat::NIF_TIP_;
  bool visible_ = false;
  bool enabled_ = true;
  plat::AnsiString hint_;
  bool clickPending_ = false;

  // What the shell is believed to hold: an accepted add or modify says the
  // icon is there, a delete or a restarted taskbar says it is not.
  bool inTray_ = false;
  std::uint32_t taskbarCreated_ = 0;  // the shell's "TaskbarCreated" broadcast
  std::unique_ptr<plat::TTimer> retry_;
};
