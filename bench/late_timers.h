// A busy desktop's window timers, for the simulated desktop's lateness hook:
// each event late by under a timer granule (0 to 16 ms), and 1 in 500 by a
// good part of a second (100 to 800 ms). Used by the punctuality benchmark
// and the clock's week-long test, so both see the same model.
#pragma once

#include <cstdint>
#include <functional>
#include <random>

inline std::function<std::uint32_t()> LateTimers(unsigned seed) {
  return [rng = std::mt19937(seed)]() mutable -> std::uint32_t {
    if (std::uniform_int_distribution<int>(0, 499)(rng) == 0)
      return std::uniform_int_distribution<std::uint32_t>(100, 800)(rng);
    return std::uniform_int_distribution<std::uint32_t>(0, 16)(rng);
  };
}
