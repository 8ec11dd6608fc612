#include "platform/timer.h"

#include "platform/application.h"
#include "platform/backend.h"

namespace plat {

TTimer::TTimer(TComponent* owner) : TComponent(owner) { Arm(); }

TTimer::~TTimer() { Disarm(); }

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
  if (enabled_ && interval_ != 0 && backend_ == 0) backend_ = backend::StartTimer(*this, interval_);
}

void TTimer::Disarm() {
  if (backend_ != 0) backend::StopTimer(backend_);
  backend_ = 0;
}

void TTimer::Fire() {
  if (!enabled_ || !OnTimer) return;
  if (Application)
    Application->Dispatch([this] { OnTimer(this); });
  else
    OnTimer(this);
}

}  // namespace plat
