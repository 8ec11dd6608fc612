// The plans of what the clock says: the formal style step for step as the
// sequencer plays it (clock_speech_test plays each one), the everyday wording
// and the date as the words they speak, and the clips they need, each there
// and within its step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/Konusma.h"
#include "platform/wave.h"
#include "settings/SesParcalari.h"
#include "settings/SesParcalariEk.h"

// Found by the type's namespace, for the failures' messages.
static void PrintTo(const TKonusmaAdimi& a, std::ostream* os) {
  *os << "{" << a.Ses << ", " << a.SureMs << (a.AraligiKoru ? ", keeps the interval" : "") << "}";
}

namespace {

using ::testing::ElementsAreArray;

TEST(ResmiSaatPlani, IsTheSequencersStepsWithTheirDurations) {
  constexpr TKonusmaAdimi kPause{0, 1000}, kClose{501, 4000};
  const struct {
    int saat, dakika;
    std::vector<TKonusmaAdimi> plan;
  } cases[] = {
      // A units digit 0 plays nothing and keeps the interval of the tens.
      {14, 20, {{100, 1000}, {10, 340}, {4, 610}, {20, 610}, {0, 610, true}, kPause, kClose}},
      {0,
       0,
       {{100, 1000}, {1000, 690}, {0, 690, true}, {1000, 690}, {0, 690, true}, kPause, kClose}},
      {10, 7, {{100, 1000}, {10, 340}, {0, 340, true}, {1000, 690}, {7, 500}, kPause, kClose}},
      {9, 5, {{100, 1000}, {1000, 690}, {9, 710}, {1000, 690}, {5, 570}, kPause, kClose}},
      {7, 45, {{100, 1000}, {1000, 690}, {7, 500}, {40, 640}, {5, 570}, kPause, kClose}},
      {23, 59, {{100, 1000}, {20, 610}, {3, 600}, {50, 540}, {9, 710}, kPause, kClose}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.saat) + ":" + std::to_string(c.dakika));
    EXPECT_THAT(ResmiSaatPlani(c.saat, c.dakika), ElementsAreArray(c.plan));
  }
  EXPECT_EQ(PlanSozleri(ResmiSaatPlani(14, 20)),
            "Saat on dört yirmi, Bilginize sunarım, iyi çalışmalar.");
  EXPECT_TRUE(ResmiSaatPlani(24, 0).empty());
  EXPECT_TRUE(ResmiSaatPlani(12, 60).empty());
  EXPECT_TRUE(ResmiSaatPlani(-1, 0).empty());
}

TEST(GunlukSaatPlani, SaysTheTimeAsPeopleSayIt) {
  const struct {
    int saat, dakika;
    bool gunBolumu;
    const char* sozler;
  } cases[] = {
      {14, 5, false, "Saat ikiyi beş geçiyor."},
      {14, 10, false, "Saat ikiyi on geçiyor."},
      {14, 15, false, "Saat ikiyi çeyrek geçiyor."},
      {14, 25, false, "Saat ikiyi yirmi beş geçiyor."},
      {14, 30, false, "Saat iki buçuk."},
      {14, 35, false, "Saat üçe yirmi beş var."},
      {14, 40, false, "Saat üçe yirmi var."},
      {14, 45, false, "Saat üçe çeyrek var."},
      {14, 50, false, "Saat üçe on var."},
      {14, 0, false, "Saat tam iki."},
      {8, 11, false, "Saat sekizi on bir geçiyor."},
      {3, 52, false, "Saat dörde sekiz var."},
      {23, 45, false, "Saat on ikiye çeyrek var."},
      {12, 30, false, "Saat yarım."},
      {0, 30, false, "Saat yarım."},
      // Without the part of the day, midnight is an hour like the others.
      {12, 0, false, "Saat tam on iki."},
      {0, 0, false, "Saat tam on iki."},
      {19, 10, true, "Akşam saat yediyi on geçiyor."},
      {0, 30, true, "Gece saat yarım."},
      {12, 0, true, "Öğlen saat tam on iki."},
      {0, 0, true, "Gece yarısı."},
      // The part of the day is that of the time now, also before "var".
      {11, 45, true, "Sabah saat on ikiye çeyrek var."},
      {23, 45, true, "Gece saat on ikiye çeyrek var."},
      {16, 45, true, "Öğleden sonra saat beşe çeyrek var."},
      // The parts' edges.
      {4, 59, true, "Gece saat beşe bir var."},
      {5, 0, true, "Sabah saat tam beş."},
      {12, 59, true, "Öğlen saat bire bir var."},
      {13, 0, true, "Öğleden sonra saat tam bir."},
      {16, 59, true, "Öğleden sonra saat beşe bir var."},
      {17, 0, true, "Akşam saat tam beş."},
      {21, 59, true, "Akşam saat ona bir var."},
      {22, 0, true, "Gece saat tam on."},
      // The edge minutes, around midnight, noon and the hours before them.
      {0, 1, true, "Gece saat on ikiyi bir geçiyor."},
      {0, 29, true, "Gece saat on ikiyi yirmi dokuz geçiyor."},
      {0, 31, true, "Gece saat bire yirmi dokuz var."},
      {0, 59, true, "Gece saat bire bir var."},
      {11, 0, true, "Sabah saat tam on bir."},
      {11, 1, true, "Sabah saat on biri bir geçiyor."},
      {11, 29, true, "Sabah saat on biri yirmi dokuz geçiyor."},
      {11, 30, true, "Sabah saat on bir buçuk."},
      {11, 31, true, "Sabah saat on ikiye yirmi dokuz var."},
      {11, 59, true, "Sabah saat on ikiye bir var."},
      {12, 1, true, "Öğlen saat on ikiyi bir geçiyor."},
      {12, 29, true, "Öğlen saat on ikiyi yirmi dokuz geçiyor."},
      {12, 30, true, "Öğlen saat yarım."},
      {12, 31, true, "Öğlen saat bire yirmi dokuz var."},
      {23, 0, true, "Gece saat tam on bir."},
      {23, 1, true, "Gece saat on biri bir geçiyor."},
      {23, 29, true, "Gece saat on biri yirmi dokuz geçiyor."},
      {23, 30, true, "Gece saat on bir buçuk."},
      {23, 31, true, "Gece saat on ikiye yirmi dokuz var."},
      {23, 59, true, "Gece saat on ikiye bir var."},
      {23, 59, false, "Saat on ikiye bir var."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.saat) + ":" + std::to_string(c.dakika) +
                 (c.gunBolumu ? " with the part of the day" : ""));
    EXPECT_EQ(PlanSozleri(GunlukSaatPlani(c.saat, c.dakika, c.gunBolumu)), c.sozler);
  }
  EXPECT_TRUE(GunlukSaatPlani(24, 0, true).empty());
  EXPECT_TRUE(GunlukSaatPlani(0, -1, false).empty());
}

TEST(GunlukSaatPlani, TheMinutesBeforeTheVerbFallAndEachClipHasItsStep) {
  // "on" and "yirmi" said just before "geçiyor" are not the rising tens.
  EXPECT_THAT(
      GunlukSaatPlani(14, 10, false),
      ElementsAreArray({TKonusmaAdimi{kSaatSesi, 490}, TKonusmaAdimi{BelirtmeSaatSesi(2), 590},
                        TKonusmaAdimi{kOnDakikaSesi, 360}, TKonusmaAdimi{kGeciyorSesi, 690}}));
  EXPECT_THAT(GunlukSaatPlani(14, 25, false),
              ElementsAreArray({TKonusmaAdimi{kSaatSesi, 490},
                                TKonusmaAdimi{BelirtmeSaatSesi(2), 590}, TKonusmaAdimi{20, 610},
                                TKonusmaAdimi{5, 570}, TKonusmaAdimi{kGeciyorSesi, 690}}));
}

TEST(TarihPlani, SaysTheDateWithItsWeekday) {
  const struct {
    int yil, ay, gun;
    const char* sozler;
  } cases[] = {
      {2026, 12, 31, "Bugün otuz bir Aralık iki bin yirmi altı, Perşembe."},
      {2000, 1, 1, "Bugün bir Ocak iki bin, Cumartesi."},
      {2024, 2, 29, "Bugün yirmi dokuz Şubat iki bin yirmi dört, Perşembe."},
      {2099, 6, 15, "Bugün on beş Haziran iki bin doksan dokuz, Pazartesi."},
      {2100, 1, 1, "Bugün bir Ocak iki bin yüz, Cuma."},
      // "bin" and "yüz" without "bir"; the hundreds with their digit.
      {1987, 10, 10, "Bugün on Ekim bin dokuz yüz seksen yedi, Cumartesi."},
      {2345, 7, 20, "Bugün yirmi Temmuz iki bin üç yüz kırk beş, Cuma."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sozler);
    EXPECT_EQ(PlanSozleri(TarihPlani(c.yil, c.ay, c.gun)), c.sozler);
  }
  // The weekday after the comma's pause.
  const TKonusmaPlani plan = TarihPlani(2026, 12, 31);
  ASSERT_GE(plan.size(), 2u);
  EXPECT_EQ(plan[plan.size() - 2].Ses, 0);
  EXPECT_GT(plan[plan.size() - 2].SureMs, 0);
  EXPECT_FALSE(plan[plan.size() - 2].AraligiKoru);
  EXPECT_EQ(plan.back().Ses, HaftaGunuSesi(4));

  for (const auto& [yil, ay, gun] : {std::tuple{2100, 2, 29},
                                     {2026, 4, 31},
                                     {2026, 13, 1},
                                     {2026, 0, 1},
                                     {2026, 1, 0},
                                     {0, 1, 1},
                                     {10000, 1, 1}}) {
    EXPECT_TRUE(TarihPlani(yil, ay, gun).empty()) << yil << "-" << ay << "-" << gun;
  }
}

// Every clip the plans ask for, over every minute in every style and every
// day of two centuries.
std::set<std::int32_t> ClipsAskedFor() {
  std::set<std::int32_t> sesler;
  auto add = [&sesler](const TKonusmaPlani& plan) {
    for (const TKonusmaAdimi& adim : plan)
      if (adim.Ses != 0) sesler.insert(adim.Ses);
  };
  for (int saat = 0; saat < 24; ++saat) {
    for (int dakika = 0; dakika < 60; ++dakika) {
      add(ResmiSaatPlani(saat, dakika));
      add(GunlukSaatPlani(saat, dakika, false));
      add(GunlukSaatPlani(saat, dakika, true));
    }
  }
  for (int yil = 1950; yil <= 2150; ++yil)
    for (int ay = 1; ay <= 12; ++ay)
      for (int gun = 1; gun <= 31; ++gun) add(TarihPlani(yil, ay, gun));
  add(TarihPlani(1000, 1, 1));
  return sesler;
}

TEST(SpeechClips, ThePlansAskOnlyForClipsThatExistAndForEveryNewOne) {
  const std::set<std::int32_t> asked = ClipsAskedFor();
  for (std::int32_t ses : asked) {
    EXPECT_TRUE(SesParcasi(ses) != nullptr || EkSesParcasi(ses) != nullptr) << "clip " << ses;
  }
  for (const TEkSesParcasi& p : kEkSesParcalari) {
    EXPECT_TRUE(asked.count(p.Parca.Numara)) << "clip " << p.Parca.Numara << " is never spoken";
    const bool gunluk = p.Parca.Numara >= kGunlukSesIlk && p.Parca.Numara <= kGunlukSesSon;
    const bool tarih = p.Parca.Numara >= kTarihSesIlk && p.Parca.Numara <= kTarihSesSon;
    EXPECT_TRUE(gunluk ? p.Grup == TSesGrubu::GunlukKonusma : tarih && p.Grup == TSesGrubu::Tarih)
        << "clip " << p.Parca.Numara << " outside its group's range";
    EXPECT_EQ(EkSesParcasi(p.Parca.Numara), &p) << "clip " << p.Parca.Numara << " twice";
  }
}

// What a voice must have to say a group's sentences in one voice is exactly
// what they ask for: a clip more would send a pack that lacks only it back to
// the formal style or the built-in voice, a clip less would mix two voices.
TEST(SpeechClips, EachGroupsClipsAreExactlyThoseItsSentencesSpeak) {
  std::set<std::int32_t> gunluk, tarih;
  auto add = [](std::set<std::int32_t>& into, const TKonusmaPlani& plan) {
    for (const TKonusmaAdimi& adim : plan)
      if (adim.Ses != 0) into.insert(adim.Ses);
  };
  for (int saat = 0; saat < 24; ++saat) {
    for (int dakika = 0; dakika < 60; ++dakika) {
      add(gunluk, GunlukSaatPlani(saat, dakika, false));
      add(gunluk, GunlukSaatPlani(saat, dakika, true));
    }
  }
  for (int yil = 1990; yil <= 2100; ++yil)
    for (int ay = 1; ay <= 12; ++ay)
      for (int gun = 1; gun <= 31; ++gun) add(tarih, TarihPlani(yil, ay, gun));
  const auto sorted = [](std::vector<std::int32_t> v) { return std::set(v.begin(), v.end()); };
  EXPECT_EQ(sorted(GrubunSesleri(TSesGrubu::GunlukKonusma)), gunluk);
  EXPECT_EQ(sorted(GrubunSesleri(TSesGrubu::Tarih)), tarih);
}

// The built-in voice's new clips, as the tool wrote them: each plays within
// the step the clock gives it and passes a pack's check within its limit.
TEST(SpeechClips, EveryNewBuiltInClipEndsWithinItsStep) {
  const auto folder = std::filesystem::path(__FILE__).parent_path() / "../../resources/voice";
  for (const TEkSesParcasi& p : kEkSesParcalari) {
    SCOPED_TRACE(p.Parca.Numara);
    std::ifstream in(folder / (std::to_string(p.Parca.Numara) + ".wav"), std::ios::binary);
    ASSERT_TRUE(in);
    const std::vector<std::uint8_t> image{std::istreambuf_iterator<char>(in), {}};
    const plat::TWaveCheck check = plat::CheckWave(image, p.Parca.SinirMs);
    ASSERT_EQ(check.Fault, plat::TWaveFault::None);
    EXPECT_EQ(check.Channels, 1);
    EXPECT_EQ(check.BitsPerSample, 16);
    EXPECT_EQ(check.SamplesPerSec, 44100u);
    EXPECT_GT(check.LengthMs, 100);
    EXPECT_LE(check.LengthMs, p.SureMs);
  }
}

}  // namespace
