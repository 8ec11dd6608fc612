#include "platform/timer.h"

#include "platform/application.h"
#include "platform/backend.h"

namespace plat {

TTimer::TTimer(TComponent* owner) : TComponent(owner) { Arm(); }

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  if (enabled_)
    Arm();
  else
    Disarm();
}

void TTimer::SetInterval(std::uint32_t value) {
  if (value == interval_) return;
  interval_ = value;
  if (enabled_) Restart();
}

void TTimer::Restart() {
  Disarm();
  Arm();
}

void TTimer::Arm() {
  if (!enabled_ || interval_ == 0 || running_) return;
  try {
    running_.reset(backend::StartTimer(*this, interval_));
  } catch (...) {
    // A timer the system would not start is not running: it says so once
    // and reads as disabled, so that enabling it again tries again.
    enabled_ = false;
    throw;
  }
}

void TTimer::Disarm() { running_.reset(); }

void TTimer::Fire() {
  if (!enabled_ || !OnTimer) return;
  if (Application)
    Application->Dispatch([this] { OnTimer(this); });
  else
    OnTimer(this);
}

}  // namespace plat
