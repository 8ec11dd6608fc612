// A busy desktop's message loop, for the simulated desktop's lateness hook:
// each WM_TIMER waits behind other messages for 0 to 4 ms, and 1 in 500 for
// a good part of a second (100 to 800 ms). The clock tick the timers expire
// on is the desktop's timing (sim::WindowsTiming), not part of this delay.
// Used by the punctuality benchmark and the clock's long tests, so all see
// the same model.
#pragma once

#include <cstdint>
#include <functional>
#include <random>

inline std::function<std::int32_t()> LateTimers(unsigned seed) {
  return [rng = std::mt19937(seed)]() mutable -> std::int32_t {
    if (std::uniform_int_distribution<int>(0, 499)(rng) == 0)
      return std::uniform_int_distribution<std::int32_t>(100, 800)(rng);
    return std::uniform_int_distribution<std::int32_t>(0, 4)(rng);
  };
}
