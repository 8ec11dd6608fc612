// TTrayBalon: a balloon tip at a tray icon of its own.
#pragma once

#include "platform/component.h"
#include "platform/icon.h"
#include "platform/shell.h"

class TTrayBalon : public plat::TComponent {
 public:
  explicit TTrayBalon(plat::TComponent* owner);
  ~TTrayBalon() override;

  bool AddToTray();
  bool ShowBalloon();
  bool RemoveFromTray();
  void BalloonWndProc(plat::TMessage& message);

  plat::TIcon& Icon() { return icon_; }
  void SetIcon(const plat::TIcon& value) { icon_.Assign(value); }
  const plat::NotifyIconDataV2& BalloonData() const { return balloonData_; }

  plat::AnsiString TipInfo;
  plat::AnsiString TipTitle;
  std::uint32_t TimeOutInterval = 10000;
  // The balloon's icon and behaviour (NIIF_*), handed over as they are.
  std::uint32_t InfoFlags = plat::NIIF_INFO_;
  plat::TNotifyEvent OnUserClick;
  plat::TNotifyEvent OnShow;
  plat::TNotifyEvent OnTimeOut;

 private:
  plat::NotifyIconDataV2 balloonData_{};
  plat::TIcon icon_;
  bool holdsWindow_ = false;
};
