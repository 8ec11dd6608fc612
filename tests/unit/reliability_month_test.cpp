// A month in the tray, in virtual time, with timer events as late as on a
// busy desktop: every-minute announcements with the balloon and the voice,
// and a user who asks for the time, silences it,
// opens the menu, the settings and the About window at random moments (a
// fixed seed). Every minute must be announced at its second 00, and at the
// end the program must hold exactly the windows, icons, menus, timers and
// files it held once it had started.
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "about/Hakkinda.h"
#include "app/Torvi.h"
#include "platform/application.h"
#include "platform/menu.h"
#include "platform/shell.h"
#include "platform/sim/desktop.h"
#include "program_fixture.h"
#include "settings/Ayarlar.h"
#include "tests/support/late_timers.h"

namespace {

constexpr std::uint64_t kMinute = 60000;
constexpr int kDays = 30;
constexpr unsigned kSeed = 20260218;

// Tray menu items, counted with the separators.
constexpr int kMenuSay = 0, kMenuSilence = 2, kMenuSettings = 5, kMenuAbout = 9;

// What the program holds at one moment.
struct Holdings {
  std::size_t windows = 0, visibleWindows = 0, iconHandles = 0, trayIcons = 0, menus = 0,
              components = 0, timers = 0, files = 0, clipViews = 0;
  bool operator==(const Holdings&) const = default;
};

std::size_t OpenDescriptors() {
  std::size_t n = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (const dirent* e = readdir(d)) n += e->d_name[0] != '.';
    closedir(d);
  }
  return n - 1;  // the listing's own
}

void CountComponents(const plat::TComponent& owner, Holdings& h) {
  for (const auto* c : owner.Components()) {
    ++h.components;
    h.menus += dynamic_cast<const plat::TPopupMenu*>(c) || dynamic_cast<const plat::TMenuItem*>(c);
    CountComponents(*c, h);
  }
}

Holdings Held() {
  Holdings h;
  for (const auto& w : sim::Windows()) {
    ++h.windows;
    h.visibleWindows += w.Visible;
  }
  h.iconHandles = static_cast<std::size_t>(sim::LiveIcons());
  h.trayIcons = sim::Shell().Icons.size();
  CountComponents(*plat::Application, h);
  h.timers = sim::detail::Desktop().Timers.size();
  h.files = OpenDescriptors();
  h.clipViews = static_cast<std::size_t>(sim::FileViews());
  return h;
}

void Print(const char* when, const Holdings& h) {
  std::printf(
      "  %-10s windows %zu (visible %zu), icon handles %zu, tray icons %zu, menus %zu, "
      "components %zu, timers %zu, open files %zu, views of clips %zu\n",
      when, h.windows, h.visibleWindows, h.iconHandles, h.trayIcons, h.menus, h.components,
      h.timers, h.files, h.clipViews);
}

enum class Act { Request, QuickRequests, Silence, Settings, About, MenuOnly, DoubleClick };

struct Action {
  std::uint64_t At;
  Act What;
};

class Month : public ProgramTest {
 protected:
  std::string WallText(const char* format, std::uint64_t virtualMs) const {
    return plat::FormatDateTime(format,
                                wall0_ + (static_cast<double>(virtualMs) + 0.5) / kMsPerDay);
  }

  // The user's actions, at random moments over the month: requests now and
  // then, some in quick succession (the second is refused), silences often
  // in the middle of speaking, the settings saved or closed, the About
  // window, a menu opened and left.
  std::vector<Action> Plan(std::uint64_t from, std::uint64_t to) {
    std::mt19937_64 random(kSeed);
    std::vector<Action> plan;
    auto scatter = [&](Act what, double perDay, bool nearMinute) {
      std::exponential_distribution<double> gap(perDay / kMsPerDay);
      for (double t = from + gap(random); t < to; t += gap(random)) {
        auto at = static_cast<std::uint64_t>(t);
        // Half of them within the first ten seconds of a minute, while it is spoken.
        if (nearMinute && random() % 2) at = at - at % kMinute + 5000 + random() % 10000;
        if (at > from && at < to) plan.push_back({at, what});
      }
    };
    scatter(Act::Request, 8, false);
    scatter(Act::QuickRequests, 3, true);
    scatter(Act::Silence, 6, true);
    scatter(Act::Settings, 1, false);
    scatter(Act::About, 0.5, false);
    scatter(Act::MenuOnly, 2, false);
    scatter(Act::DoubleClick, 0.5, false);
    std::sort(plan.begin(), plan.end(), [](auto& a, auto& b) { return a.At < b.At; });
    return plan;
  }

  void Do(const Action& a, std::mt19937& random) {
    const std::uint64_t think = 150 + random() % 1500;
    switch (a.What) {
      case Act::Request:
        ChooseFromTrayMenu(kMenuSay, think);
        requests_.push_back(sim::Now());
        break;
      case Act::QuickRequests:
        ChooseFromTrayMenu(kMenuSay, think);
        requests_.push_back(sim::Now());
        sim::Advance(2000 + random() % 50000);
        ChooseFromTrayMenu(kMenuSay, think);
        requests_.push_back(sim::Now());
        break;
      case Act::Silence:
        ChooseFromTrayMenu(kMenuSilence, think);
        ++silences_;
        break;
      case Act::Settings:
        ChooseFromTrayMenu(kMenuSettings, think);
        sim::Advance(1000 + random() % 20000);
        // Start with Windows goes on and off; the clock's own choices stay.
        frmAyarlar->chkOtomatik->SetChecked(random() % 2);
        if (random() % 4) {
          frmAyarlar->btnKaydet->Click();
          ++saves_;
        } else {
          frmAyarlar->Close();
        }
        break;
      case Act::About:
        ChooseFromTrayMenu(kMenuAbout, think);
        sim::Advance(1000 + random() % 30000);
        frmHakkinda->Close();
        break;
      case Act::MenuOnly:
        ChooseFromTrayMenu(-1, think);
        break;
      case Act::DoubleClick:
        sim::Send(frmAna->tray->WindowHandle(), 1025, 0, plat::WM_LBUTTONDBLCLK_);
        sim::RunPending();
        sim::Advance(500 + random() % 5000);
        frmAyarlar->Close();
        break;
    }
  }

  // Whether the user was at work from `before` ms before t to `after` ms after it.
  bool NearAUserAction(std::uint64_t t, std::uint64_t before, std::uint64_t after) const {
    const auto span = std::lower_bound(acted_.begin(), acted_.end(), t - before,
                                       [](const Span& s, std::uint64_t v) { return s.To < v; });
    return span != acted_.end() && span->From <= t + after;
  }
  bool JustAfterARequest(std::uint64_t t) const {
    const auto it = std::upper_bound(requests_.begin(), requests_.end(), t);
    return it != requests_.begin() && t - *(it - 1) <= 1100;
  }

  // The minute that begins at virtual time m (wall second 00), checked once
  // its speech has had time to end; then the logs up to here go.
  void CheckMinute(std::uint64_t m) {
    ++minutes_;
    const std::string time = "<<" + WallText("hh:mm", m) + ":00>>";
    bool announced = false;
    auto& calls = sim::Shell().Calls;
    for (const auto& call : calls) {
      if (call.Message != plat::NIM_MODIFY_ || call.Record.size() != sizeof(plat::NotifyIconDataV2))
        continue;
      plat::NotifyIconDataV2 data;
      std::memcpy(&data, call.Record.data(), sizeof data);
      if (!(data.uFlags & plat::NIF_INFO_) || call.At >= m + kCheckAfter) continue;
      const std::string text = FieldText(data.szInfo);
      const bool atItsMinute = call.At >= m && call.At < m + 1000 && text.ends_with(time) &&
                               text.starts_with("<<" + WallText("dd", m) + " ");
      if (atItsMinute)
        announced = true;
      else if (!JustAfterARequest(call.At))
        ++strayBalloons_;
    }
    if (announced)
      ++onTime_;
    else if (late_.size() < 5)
      late_.push_back(WallText("dd hh:mm", m));

    // With nobody in the way, the voice begins within the minute's first
    // seconds (later by the interval an idle clip or a refusal left behind)
    // and ends with its closing clip.
    if (!NearAUserAction(m, 20000, 15000)) {
      ++quietMinutes_;
      const auto& s = sim::Sounds();
      const auto intro = std::find_if(s.begin(), s.end(), [&](const sim::SoundCall& c) {
        return c.Name == "#100" && c.At >= m && c.At < m + 12000;
      });
      const bool closed = intro != s.end() && std::any_of(intro, s.end(), [&](const auto& c) {
                            return c.Name == "#501" && c.At < m + kCheckAfter;
                          });
      if (closed)
        ++spokenOnTime_;
      else if (unspoken_.size() < 5)
        unspoken_.push_back(WallText("dd hh:mm", m));
    }

    const std::uint64_t done = m + kCheckAfter;
    std::erase_if(calls, [&](const sim::ShellCall& c) { return c.At < done; });
    std::erase_if(sim::Sounds(), [&](const sim::SoundCall& c) { return c.At < done; });
    sim::Popups().clear();
  }

  static constexpr std::uint64_t kCheckAfter = 25000;

  plat::TDateTime wall0_ = plat::EncodeDateTime(2026, 2, 27, 23, 59, 55);
  struct Span {
    std::uint64_t From, To;
  };
  std::vector<Span> acted_;  // when each action ran, in order
  std::vector<std::uint64_t> requests_;
  long minutes_ = 0, onTime_ = 0, strayBalloons_ = 0, quietMinutes_ = 0, spokenOnTime_ = 0;
  long silences_ = 0, saves_ = 0;
  std::vector<std::string> late_, unspoken_;
};

TEST_F(Month, EveryMinuteAnnouncedOnTimeAndNothingLeftOverAfterThirtyDays) {
  const auto started = std::chrono::steady_clock::now();
  Store("4", "1", "0", "0");  // every minute, balloon on, speech on, not with Windows
  sim::SetTimerLateness(LateTimers(kSeed));
  Start(wall0_);
  // Past the splash and the first announcement, which ends within 10 s.
  const std::uint64_t firstMinute = 5000;
  sim::Advance(firstMinute + 30000);
  const Holdings atStart = Held();
  sim::Shell().Calls.clear();
  sim::Sounds().clear();

  const std::uint64_t end = firstMinute + kDays * 1440 * kMinute + 30000;
  const std::vector<Action> plan = Plan(sim::Now() + kMinute, end - 2 * kMinute);
  std::mt19937 random(kSeed);

  std::uint64_t nextMinute = firstMinute + kMinute;
  auto runTo = [&](std::uint64_t t) {
    while (nextMinute + kCheckAfter <= t) {
      if (sim::Now() < nextMinute + kCheckAfter)
        sim::Advance(nextMinute + kCheckAfter - sim::Now());
      CheckMinute(nextMinute);
      nextMinute += kMinute;
    }
    if (sim::Now() < t) sim::Advance(t - sim::Now());
  };
  for (const auto& a : plan) {
    runTo(a.At);
    // A minute is checked once every action that began up to 15 s into it
    // has run (its check waits 25 s), so the spans it looks at are all here.
    const std::uint64_t from = sim::Now();
    Do(a, random);
    acted_.push_back({from, sim::Now()});
  }
  runTo(end);
  const Holdings atEnd = Held();

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("A month in the tray (%d days, seed %u), %.1f s of real time:\n", kDays, kSeed,
              seconds);
  std::printf("  %ld minutes, %ld announced at second 00; %ld quiet minutes, %ld spoken in full\n",
              minutes_, onTime_, quietMinutes_, spokenOnTime_);
  std::printf("  user: %zu requests, %ld silences, %ld saves, %zu actions in all; %zu boxes\n",
              requests_.size(), silences_, saves_, plan.size(), sim::Boxes().size());
  Print("at start", atStart);
  Print("at end", atEnd);

  EXPECT_EQ(onTime_, minutes_) << "first minutes missed: " << ::testing::PrintToString(late_);
  EXPECT_EQ(spokenOnTime_, quietMinutes_)
      << "first quiet minutes not spoken: " << ::testing::PrintToString(unspoken_);
  EXPECT_EQ(strayBalloons_, 0) << "balloons neither at a minute nor after a request";
  EXPECT_TRUE(sim::Boxes().empty()) << sim::Boxes().front().Text;
  EXPECT_EQ(atEnd, atStart);
  EXPECT_EQ(atEnd.clipViews, 0u) << "a clip played stays at rest";
  EXPECT_GT(quietMinutes_, minutes_ / 2) << "the plan leaves most minutes alone";
}

}  // namespace
