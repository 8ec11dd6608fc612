// Window timers: events come one at a time through the message loop.
#pragma once

#include <cstdint>

#include "component.h"
#include "unique_handle.h"

namespace plat {

namespace backend {
void StopTimer(std::uintptr_t id);
}  // namespace backend

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  // Enabling a running timer or disabling a stopped one changes nothing. A
  // timer the system cannot start raises EOSError and stays disabled.
  void SetEnabled(bool value);
  std::uint32_t Interval() const { return interval_; }
  // A different interval restarts a running timer's countdown; while stopped
  // the value is only stored. The same value changes nothing. A refused
  // restart raises EOSError and leaves the running timer and its interval.
  void SetInterval(std::uint32_t value);
  // Starts the countdown of a running timer again with its interval. The
  // system may refuse (EOSError): the running countdown then goes on.
  void Restart();

  TNotifyEvent OnTimer;

  // Delivers one timer event (called by the backend's message loop).
  void Fire();

 private:
  bool enabled_ = true;
  std::uint32_t interval_ = 1000;
  // The backend's identifier of the running timer.
  using RunningTimer = UniqueHandle<std::uintptr_t, backend::StopTimer>;
  RunningTimer running_;
};

}  // namespace plat
