// The rules of keeping quiet, as tables: quiet hours at their edges, across
// midnight and on weekdays only; the mute's end; what each answer of the
// shell lets a scheduled announcement do; the balloon's flags; the wording
// of "until when".
#include <gtest/gtest.h>

#include <cmath>

#include "platform/clock.h"
#include "platform/sim/sim.h"
#include "settings/Sessizlik.h"

namespace {

using plat::TUserNotificationState;
using S = TUserNotificationState;

// 5 March 2004 is a Friday.
plat::TDateTime On(int day, int hour, int minute, int second = 0) {
  return plat::EncodeDateTime(2004, 3, day, hour, minute, second);
}

TEkAyarlar Quiet(int from, int to, bool weekdays = false) {
  TEkAyarlar a;
  a.SessizSaatler = true;
  a.SessizBaslangic = from;
  a.SessizBitis = to;
  a.YalnizHaftaIci = weekdays;
  return a;
}

constexpr int H(int hour, int minute = 0) { return hour * 60 + minute; }

TEST(QuietHours, EdgesMidnightAndWeekdays) {
  struct Case {
    const char* name;
    TEkAyarlar settings;
    plat::TDateTime at;
    bool quiet;
  };
  const Case cases[] = {
      {"off", TEkAyarlar{}, On(5, 23, 0), false},
      {"the minute they start is quiet", Quiet(H(22), H(7)), On(5, 22, 0), true},
      {"the second before is not", Quiet(H(22), H(7)), On(5, 21, 59, 59), false},
      {"after midnight", Quiet(H(22), H(7)), On(6, 3, 0), true},
      {"the last quiet minute", Quiet(H(22), H(7)), On(6, 6, 59, 59), true},
      {"the minute they end speaks", Quiet(H(22), H(7)), On(6, 7, 0), false},
      {"midday", Quiet(H(22), H(7)), On(6, 12, 0), false},
      {"within one day", Quiet(H(12, 30), H(13, 30)), On(5, 13, 0), true},
      {"within one day, its end", Quiet(H(12, 30), H(13, 30)), On(5, 13, 30), false},
      {"start and end alike: the whole day", Quiet(H(8), H(8)), On(5, 7, 59), true},
      {"weekdays: Friday night belongs to Friday", Quiet(H(22), H(7), true), On(5, 23, 0), true},
      {"weekdays: early Saturday belongs to Friday", Quiet(H(22), H(7), true), On(6, 6, 0), true},
      {"weekdays: Saturday night is not", Quiet(H(22), H(7), true), On(6, 23, 0), false},
      {"weekdays: early Monday belongs to Sunday", Quiet(H(22), H(7), true), On(8, 6, 0), false},
      {"weekdays: Monday night", Quiet(H(22), H(7), true), On(8, 22, 30), true},
      {"weekdays: a Saturday lunch", Quiet(H(12), H(14), true), On(6, 13, 0), false},
      {"weekdays: a Friday lunch", Quiet(H(12), H(14), true), On(5, 13, 0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SessizSaatte(c.settings, c.at), c.quiet);
  }
}

TEST(QuietMute, HoldsUntilItsEndAndNoFurtherThanADay) {
  struct Case {
    const char* name;
    plat::TDateTime until, at;
    bool muted;
  };
  const Case cases[] = {
      {"before its end", On(5, 15, 0), On(5, 14, 59, 59), true},
      {"at its end the clock speaks again", On(5, 15, 0), On(5, 15, 0), false},
      {"a time past is ignored", On(5, 15, 0), On(6, 9, 0), false},
      {"across midnight", On(6, 7, 0), On(5, 23, 30), true},
      {"more than a day ahead: a clock set back", On(7, 7, 0), On(5, 23, 30), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEkAyarlar a;
    a.SusturmaBitisi = c.until;
    EXPECT_EQ(Susturulmus(a, c.at), c.muted);
  }
  EXPECT_FALSE(Susturulmus(TEkAyarlar{}, On(5, 12, 0)));
}

TEST(QuietPermission, EachAnswerOfTheShellAndEachRule) {
  constexpr auto kInfo = plat::NIIF_INFO_, kMute = plat::NIIF_NOSOUND_,
                 kRespect = plat::NIIF_RESPECT_QUIET_TIME_;
  TEkAyarlar plain;
  TEkAyarlar lockedToo;
  lockedToo.YokkenSessiz = true;
  TEkAyarlar overWork;
  overWork.MesgulkenSessiz = false;
  TEkAyarlar night = Quiet(H(22), H(7));
  TEkAyarlar nightBalloon = night;
  nightBalloon.SessizkenBalon = true;
  TEkAyarlar muted;
  muted.SusturmaBitisi = On(5, 15, 0);

  struct Case {
    const char* name;
    const TEkAyarlar& settings;
    plat::TDateTime at;
    S state;
    bool scheduled, voiceOn;
    bool speak, balloon;
    std::uint32_t flags;
  };
  const plat::TDateTime day = On(5, 14, 0), late = On(5, 23, 0);
  const Case cases[] = {
      {"accepts notifications", plain, day, S::AcceptsNotifications, true, true, true, true,
       kInfo | kRespect | kMute},
      {"the shell's quiet time speaks as usual", plain, day, S::QuietTime, true, true, true, true,
       kInfo | kRespect | kMute},
      {"no answer speaks as usual", plain, day, S::Unknown, true, true, true, true,
       kInfo | kRespect | kMute},
      {"voice off: the system's sound is the one sound", plain, day, S::AcceptsNotifications, true,
       false, true, true, kInfo | kRespect},
      {"presentation", plain, day, S::PresentationMode, true, true, false, false,
       kInfo | kRespect | kMute},
      {"full-screen Direct3D", plain, day, S::RunningD3DFullScreen, true, true, false, false,
       kInfo | kRespect | kMute},
      {"busy", plain, day, S::Busy, true, false, false, false, kInfo | kRespect | kMute},
      {"immersive app", plain, day, S::App, true, true, false, false, kInfo | kRespect | kMute},
      {"busy, chosen to speak over it", overWork, day, S::Busy, true, true, true, true,
       kInfo | kRespect | kMute},
      {"locked, by default speaks", plain, day, S::NotPresent, true, true, true, true,
       kInfo | kRespect | kMute},
      {"locked, chosen quiet", lockedToo, day, S::NotPresent, true, true, false, false,
       kInfo | kRespect | kMute},
      {"quiet hours: no voice, no balloon", night, late, S::AcceptsNotifications, true, true, false,
       false, kInfo | kRespect | kMute},
      {"quiet hours with the balloon: a silent one", nightBalloon, late, S::AcceptsNotifications,
       true, false, false, true, kInfo | kRespect | kMute},
      {"quiet hours over, at midday", night, day, S::AcceptsNotifications, true, true, true, true,
       kInfo | kRespect | kMute},
      {"muted", muted, day, S::AcceptsNotifications, true, true, false, false,
       kInfo | kRespect | kMute},
      {"a request in quiet hours is answered", night, late, S::AcceptsNotifications, false, true,
       true, true, kInfo | kMute},
      {"a request over a presentation is answered", plain, day, S::PresentationMode, false, true,
       true, true, kInfo | kMute},
      {"a request while muted, voice off", muted, day, S::AcceptsNotifications, false, false, true,
       true, kInfo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TBildirimIzni izin = BildirimIzni(c.settings, c.at, c.state, c.scheduled, c.voiceOn);
    EXPECT_EQ(izin.Konus, c.speak);
    EXPECT_EQ(izin.Balon, c.balloon);
    EXPECT_EQ(izin.BalonBayraklari, c.flags);
  }
}

TEST(QuietMute, EndsOnAWholeMinuteAtTheTimeChosen) {
  struct Case {
    const char* name;
    TEkAyarlar settings;
    plat::TDateTime at;
    TSusturma choice;
    plat::TDateTime end;
  };
  const Case cases[] = {
      {"an hour, rounded up to the minute", TEkAyarlar{}, On(5, 14, 20, 35), TSusturma::BirSaat,
       On(5, 15, 21)},
      {"an hour on the minute", TEkAyarlar{}, On(5, 14, 20), TSusturma::BirSaat, On(5, 15, 20)},
      {"three hours across midnight", TEkAyarlar{}, On(5, 22, 30), TSusturma::UcSaat, On(6, 1, 30)},
      {"no quiet hours: until 07:00 tomorrow", TEkAyarlar{}, On(5, 14, 0),
       TSusturma::SessizSaatSonu, On(6, 7, 0)},
      {"no quiet hours, early: until 07:00 today", TEkAyarlar{}, On(5, 5, 0),
       TSusturma::SessizSaatSonu, On(5, 7, 0)},
      {"the end of quiet hours", Quiet(H(23), H(6, 30)), On(5, 23, 10), TSusturma::SessizSaatSonu,
       On(6, 6, 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(SusturmaSonu(c.settings, c.at, c.choice), c.end, 1e-9);
  }
}

// On the nights the clock changes, an hour is an hour of real time and the
// end of the quiet hours is the local clock's 07:00 (a zone at UTC+1 with
// summer time; each instant in UTC).
TEST(QuietMute, EndsAtTheInstantChosenOnTheNightsTheClockChanges) {
  sim::Reset();
  sim::SetTimeZone({60, true});
  const auto utc = [](int month, int day, int hour, int minute) {
    return plat::EncodeDateTime(2004, month, day, hour, minute, 0);
  };
  struct Case {
    const char* name;
    plat::TDateTime at;
    TSusturma choice;
    plat::TDateTime end;
  };
  const Case cases[] = {
      {"an hour as the clock goes back", utc(10, 31, 0, 30), TSusturma::BirSaat,
       utc(10, 31, 1, 30)},
      {"an hour as the clock goes forward", utc(3, 28, 0, 30), TSusturma::BirSaat,
       utc(3, 28, 1, 30)},
      {"07:00 after the clock went back", utc(10, 30, 21, 0), TSusturma::SessizSaatSonu,
       utc(10, 31, 6, 0)},
      {"07:00 after the clock went forward", utc(3, 27, 22, 0), TSusturma::SessizSaatSonu,
       utc(3, 28, 5, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(SusturmaSonu(TEkAyarlar{}, c.at, c.choice), c.end, 1e-9);
  }
  sim::Reset();
}

TEST(QuietWording, TheEndingFollowsTheLastSpokenNumber) {
  const std::pair<int, const char*> cases[] = {
      {H(7), "07:00'ye"},    {H(15), "15:00'e"},     {H(15, 30), "15:30'a"},
      {H(16), "16:00'ya"},   {H(0), "00:00'a"},      {H(10), "10:00'a"},
      {H(20), "20:00'ye"},   {H(12), "12:00'ye"},    {H(9), "09:00'a"},
      {H(13), "13:00'e"},    {H(14, 40), "14:40'a"}, {H(18, 50), "18:50'ye"},
      {H(6, 45), "06:45'e"}, {H(21, 5), "21:05'e"},  {H(11, 20), "11:20'ye"},
  };
  for (const auto& [minutes, text] : cases) EXPECT_EQ(SaateKadar(minutes), text);
}

}  // namespace
