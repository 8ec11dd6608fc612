// What the clock's ticks saw: from the moment it is made, the seconds no
// tick saw and those two ticks saw, read from the clock's text after each.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/Torvi.h"
#include "platform/sim/sim.h"

struct SecondsSeen {
  long ticks = 0, skipped = 0, twice = 0;
  int last = -1;
  std::optional<std::uint64_t> first;  // when the first tick came
  SecondsSeen() {
    const auto tick = frmAna->tmrSaat->OnTimer;
    frmAna->tmrSaat->OnTimer = [this, tick](plat::TObject* sender) {
      tick(sender);
      if (!first) first = sim::Now();
      const auto t = frmAna->txtSaat->Text();
      const int now = std::stoi(t.substr(0, 2)) * 3600 + std::stoi(t.substr(3, 2)) * 60 +
                      std::stoi(t.substr(6, 2));
      if (last >= 0) {
        const int step = (now - last + 86400) % 86400;
        skipped += step > 1 ? step - 1 : 0;
        twice += step == 0;
      }
      last = now;
      ++ticks;
    };
  }
  SecondsSeen(const SecondsSeen&) = delete;
  SecondsSeen& operator=(const SecondsSeen&) = delete;
};
