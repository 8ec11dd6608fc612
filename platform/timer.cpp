#include "platform/timer.h"

#include <utility>

#include "platform/application.h"
#include "platform/backend.h"

namespace plat {

TTimer::TTimer(TComponent* owner) : TComponent(owner) { Restart(); }

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  if (enabled_)
    Restart();
  else
    running_.reset();
}

void TTimer::SetInterval(std::uint32_t value) {
  if (value == interval_) return;
  const std::uint32_t running = std::exchange(interval_, value);
  try {
    Restart();
  } catch (...) {
    // The timer still running keeps its period, and says so.
    if (running_) interval_ = running;
    throw;
  }
}

void TTimer::Restart() {
  if (!enabled_ || interval_ == 0) {
    running_.reset();
    return;
  }
  try {
    // The replacement starts before the running timer goes, so a system
    // that refuses it leaves that one counting down as it was.
    running_ = RunningTimer(backend::StartTimer(*this, interval_));
  } catch (...) {
    // A timer the system would not start, with none to keep, is not
    // running: it reads as disabled, so that enabling it again tries again.
    if (!running_) enabled_ = false;
    throw;
  }
}

void TTimer::Fire() {
  if (!enabled_ || !OnTimer) return;
  if (Application)
    Application->Dispatch([this] { OnTimer(this); });
  else
    OnTimer(this);
}

}  // namespace plat
