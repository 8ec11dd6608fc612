// The INI file of the later settings: defaults for what is missing, a
// complaint once for what cannot be read, the whole file written as UTF-16
// and put in place at once, the 40-byte settings file never touched, and
// the INI file's move with that file to the user's folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/errors.h"
#include "platform/hotkey.h"
#include "platform/profile.h"
#include "platform/sim/sim.h"
#include "platform/text.h"
#include "program_fixture.h"
#include "settings/Ayarlar_ini.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class IniFile : public IniSettingsTest {
 protected:
  fs::path IniPath() const { return dir() / EkAyarDosyaAdi; }
  // A file as a user writes it in a plain editor: ANSI, no byte-order mark.
  void Hand(std::string_view lines) const { WriteFile(IniPath(), lines); }
};

TEST_F(IniFile, AMissingFileGivesTheDefaultsAndNoComplaint) {
  EkAyarlar.SessizSaatler = true;
  EXPECT_THAT(EkAyarlariOku(), IsEmpty());
  EXPECT_FALSE(EkAyarlar.SessizSaatler);
  EXPECT_EQ(EkAyarlar.SessizBaslangic, 22 * 60);
  EXPECT_EQ(EkAyarlar.SessizBitis, 7 * 60);
  EXPECT_FALSE(EkAyarlar.YalnizHaftaIci);
  EXPECT_FALSE(EkAyarlar.SessizkenBalon);
  EXPECT_TRUE(EkAyarlar.MesgulkenSessiz);
  EXPECT_FALSE(EkAyarlar.YokkenSessiz);
  EXPECT_FALSE(EkAyarlar.SusturmaBitisi.has_value());
  EXPECT_FALSE(fs::exists(IniPath()));
}

TEST_F(IniFile, EachValueIsCheckedAndABadOneGivesItsDefault) {
  struct Case {
    const char* line;
    bool readable;
    std::function<bool(const TEkAyarlar&)> holds;
  };
  const auto mutedUntil = [](plat::TDateTime end) {
    return [end](const TEkAyarlar& a) {
      return a.SusturmaBitisi && std::abs(*a.SusturmaBitisi - end) < 1e-9;
    };
  };
  const Case cases[] = {
      {"SessizSaatler=1", true, [](auto& a) { return a.SessizSaatler; }},
      {"SessizSaatler=evet", false, [](auto& a) { return !a.SessizSaatler; }},
      {"Baslangic=23:55", true, [](auto& a) { return a.SessizBaslangic == 23 * 60 + 55; }},
      {"Baslangic=00:00", true, [](auto& a) { return a.SessizBaslangic == 0; }},
      {"Baslangic=24:00", false, [](auto& a) { return a.SessizBaslangic == 22 * 60; }},
      {"Baslangic=22:03", false, [](auto& a) { return a.SessizBaslangic == 22 * 60; }},
      {"Bitis=7:00", false, [](auto& a) { return a.SessizBitis == 7 * 60; }},
      {"Bitis=  06:30  ", true, [](auto& a) { return a.SessizBitis == 6 * 60 + 30; }},
      {"Gunler=HaftaIci", true, [](auto& a) { return a.YalnizHaftaIci; }},
      {"Gunler=Pazartesi", false, [](auto& a) { return !a.YalnizHaftaIci; }},
      {"MesgulkenSessiz=0", true, [](auto& a) { return !a.MesgulkenSessiz; }},
      {"YokkenSessiz=1", true, [](auto& a) { return a.YokkenSessiz; }},
      {"SessizKalBitis=2004-03-05 15:30", true, mutedUntil(At(15, 30, 0))},
      // The mute ends on any minute, as "1 Saat" leaves it.
      {"SessizKalBitis=2004-03-05 11:04", true, mutedUntil(At(11, 4, 0))},
      {"SessizKalBitis=2004-03-05 11:60", false, [](auto& a) { return !a.SusturmaBitisi; }},
      // With its offset, one instant: 11:04 three hours ahead of UTC.
      {"SessizKalBitis=2004-03-05 11:04 +03:00", true, mutedUntil(At(8, 4, 0))},
      {"SessizKalBitis=2004-03-05 11:04 -03:30", true, mutedUntil(At(14, 34, 0))},
      {"SessizKalBitis=2004-03-05 11:04 +3:00", false, [](auto& a) { return !a.SusturmaBitisi; }},
      {"SessizKalBitis=2004-03-05 11:04 +15:00", false, [](auto& a) { return !a.SusturmaBitisi; }},
      {"SessizKalBitis=2004-03-05 11:04 03:00", false, [](auto& a) { return !a.SusturmaBitisi; }},
      {"SessizKalBitis=", true, [](auto& a) { return !a.SusturmaBitisi; }},
      {"SessizKalBitis=2004-02-30 10:00", false, [](auto& a) { return !a.SusturmaBitisi; }},
      {"SessizKalBitis=yarin", false, [](auto& a) { return !a.SusturmaBitisi; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    FreshReader();
    // Names are matched without regard to case, as the system does.
    Hand(std::string("; by hand\r\n[sessizlik]\r\n") + c.line + "\r\n");
    const auto complaints = EkAyarlariOku();
    EXPECT_THAT(complaints, SizeIs(c.readable ? 0 : 1));
    EXPECT_TRUE(c.holds(EkAyarlar));
  }
}

// The way the time is said, the part of the day and the date's combination.
TEST_F(IniFile, TheWayTheTimeIsSaidThePartOfTheDayAndTheDatesKeysAreReadCheckedAndWrittenBack) {
  constexpr std::uint32_t kCtrlAlt = plat::MOD_CONTROL_ | plat::MOD_ALT_;
  struct Case {
    const char* line;
    bool readable;
    TKonusmaBicimi bicim;
    bool gunBolumu;
    TKisayol tarih;
  };
  using enum TKonusmaBicimi;
  const Case cases[] = {
      {"", true, Resmi, true, {}},
      {"Bicim=Gunluk", true, Gunluk, true, {}},
      {"Bicim=  Resmi ", true, Resmi, true, {}},
      {"Bicim=gunluk", false, Resmi, true, {}},
      {"Bicim=Günlük", false, Resmi, true, {}},
      {"Bicim=", false, Resmi, true, {}},
      {"GunBolumu=0", true, Resmi, false, {}},
      {"GunBolumu=1", true, Resmi, true, {}},
      {"GunBolumu=hayir", false, Resmi, true, {}},
      {"TarihKisayol=Ctrl+Alt+D", true, Resmi, true, {kCtrlAlt, 'D'}},
      {"TarihKisayol=Ctrl+Win+D", true, Resmi, true, {plat::MOD_CONTROL_ | plat::MOD_WIN_, 'D'}},
      {"TarihKisayol=", true, Resmi, true, {}},
      {"TarihKisayol=Shift+D", false, Resmi, true, {}},
      {"TarihKisayol=D", false, Resmi, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    FreshReader();
    Hand(std::string("[Ses]\r\n") + c.line + "\r\n");
    EXPECT_THAT(EkAyarlariOku(), SizeIs(c.readable ? 0 : 1));
    EXPECT_EQ(EkAyarlar.Bicim, c.bicim);
    EXPECT_EQ(EkAyarlar.GunBolumu, c.gunBolumu);
    EXPECT_EQ(EkAyarlar.TarihKisayol, c.tarih);
  }

  TEkAyarlar a;
  a.Bicim = Gunluk;
  a.GunBolumu = false;
  a.TarihKisayol = {kCtrlAlt, 'D'};
  EkAyarlariYaz(a);
  EXPECT_EQ(plat::ReadProfileString(EkAyarDosyasi(), "Ses", "Bicim"), "Gunluk");
  EXPECT_EQ(plat::ReadProfileString(EkAyarDosyasi(), "Ses", "GunBolumu"), "0");
  EXPECT_EQ(plat::ReadProfileString(EkAyarDosyasi(), "Ses", "TarihKisayol"), "Ctrl+Alt+D");
  FreshReader();
  EXPECT_THAT(EkAyarlariOku(), IsEmpty());
  EXPECT_EQ(EkAyarlar.Bicim, Gunluk);
  EXPECT_FALSE(EkAyarlar.GunBolumu);
  EXPECT_EQ(EkAyarlar.TarihKisayol, a.TarihKisayol);
  // The defaults written: the formal style, the part of the day on, no combination.
  EkAyarlariYaz(TEkAyarlar{});
  EXPECT_EQ(plat::ReadProfileString(EkAyarDosyasi(), "Ses", "Bicim"), "Resmi");
  EXPECT_EQ(plat::ReadProfileString(EkAyarDosyasi(), "Ses", "GunBolumu"), "1");
  EXPECT_EQ(plat::ReadProfileString(EkAyarDosyasi(), "Ses", "TarihKisayol"), "");
}

TEST_F(IniFile, ABadValueIsToldOnceAndANewBadValueAgain) {
  Hand("[Sessizlik]\r\nBaslangic=25:00\r\n");
  EXPECT_THAT(EkAyarlariOku(),
              ElementsAre(plat::Ansi("Belmora Razi.ini: [Sessizlik] Baslangic=25:00 okunamadı; "
                                     "yerine \"22:00\" kullanılıyor")));
  EXPECT_THAT(EkAyarlariOku(), IsEmpty());
  Hand("[Sessizlik]\r\nBaslangic=26:00\r\n");
  EXPECT_THAT(EkAyarlariOku(), SizeIs(1));
  EXPECT_EQ(EkAyarlar.SessizBaslangic, 22 * 60);
}

TEST_F(IniFile, TheWholeFileIsWrittenAsUtf16AndReadBack) {
  Store("3", "1", "0", "0");
  const std::string settingsBefore = StoredBytes();
  TEkAyarlar a;
  a.SessizSaatler = true;
  a.SessizBaslangic = 23 * 60 + 30;
  a.SessizBitis = 6 * 60 + 45;
  a.YalnizHaftaIci = true;
  a.SessizkenBalon = true;
  a.MesgulkenSessiz = false;
  a.YokkenSessiz = true;
  a.SusturmaBitisi = At(16, 7, 0, 6);
  EkAyarlariYaz(a);

  const std::string bytes = FileBytes(IniPath());
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  // Every character as two bytes: "[" then its zero.
  EXPECT_EQ(bytes.substr(2, 4), std::string("[\0S\0", 4));
  EXPECT_EQ(plat::ReadProfileString(EkAyarDosyasi(), "Sessizlik", "SessizKalBitis"),
            "2004-03-06 16:07 +00:00");
  EXPECT_FALSE(fs::exists(dir() / "Belmora Razi.ini.new"));

  EXPECT_THAT(EkAyarlariOku(), IsEmpty());
  EXPECT_TRUE(EkAyarlar.SessizSaatler);
  EXPECT_EQ(EkAyarlar.SessizBaslangic, 23 * 60 + 30);
  EXPECT_EQ(EkAyarlar.SessizBitis, 6 * 60 + 45);
  EXPECT_TRUE(EkAyarlar.YalnizHaftaIci);
  EXPECT_TRUE(EkAyarlar.SessizkenBalon);
  EXPECT_FALSE(EkAyarlar.MesgulkenSessiz);
  EXPECT_TRUE(EkAyarlar.YokkenSessiz);
  ASSERT_TRUE(EkAyarlar.SusturmaBitisi);
  EXPECT_NEAR(*EkAyarlar.SusturmaBitisi, At(16, 7, 0, 6), 1e-9);
  EXPECT_EQ(StoredBytes(), settingsBefore);
}

// The mute's end is an instant: on the night the clock goes back its local
// time comes twice, and the offset tells which; a file written before
// offsets were kept gives the local time as first shown.
TEST_F(IniFile, TheMutesEndIsWrittenWithItsOffsetAndReadBackAsTheSameInstant) {
  sim::SetTimeZone({60, true});
  const auto utc = [](int hour, int minute) {
    return plat::EncodeDateTime(2004, 10, 31, hour, minute, 0);
  };
  const std::pair<plat::TDateTime, const char*> cases[] = {
      {utc(0, 30), "2004-10-31 02:30 +02:00"},
      {utc(1, 30), "2004-10-31 02:30 +01:00"},
      {utc(22, 59), "2004-10-31 23:59 +01:00"},
  };
  for (const auto& [end, text] : cases) {
    SCOPED_TRACE(text);
    TEkAyarlar a;
    a.SusturmaBitisi = end;
    EkAyarlariYaz(a);
    EXPECT_EQ(plat::ReadProfileString(EkAyarDosyasi(), "Sessizlik", "SessizKalBitis"), text);
    EXPECT_THAT(EkAyarlariOku(), IsEmpty());
    ASSERT_TRUE(EkAyarlar.SusturmaBitisi);
    EXPECT_NEAR(*EkAyarlar.SusturmaBitisi, end, 1e-9);
  }
  Hand("[Sessizlik]\r\nSessizKalBitis=2004-10-31 02:30\r\n");
  EXPECT_THAT(EkAyarlariOku(), IsEmpty());
  ASSERT_TRUE(EkAyarlar.SusturmaBitisi);
  EXPECT_NEAR(*EkAyarlar.SusturmaBitisi, utc(0, 30), 1e-9);
}

TEST_F(IniFile, AWriteThatCannotBePutInPlaceLeavesTheOldFile) {
  Hand("[Sessizlik]\r\nSessizSaatler=1\r\n");
  sim::FailFileOp(sim::FileOp::Replace, 5);
  try {
    EkAyarlariYaz(TEkAyarlar{});
    FAIL() << "no error raised";
  } catch (const plat::EInOutError& e) {
    EXPECT_EQ(e.ErrorCode(), 5);
  }
  EXPECT_EQ(FileBytes(IniPath()), "[Sessizlik]\r\nSessizSaatler=1\r\n");
  EXPECT_FALSE(fs::exists(dir() / "Belmora Razi.ini.new"));
}

// Beside a settings file that may only be read, the first save of the
// settings window moves the settings to the user's folder: the INI file's
// values go with them, so the next start reads them there; where the INI
// file cannot go, the save fails with the code and nothing moves.
TEST_F(IniFile, ItMovesWithTheSettingsFileToTheUsersFolder) {
  const fs::path roaming = dir() / "Roaming";
  const fs::path userFolder = roaming / AyarKlasoruAdi;
  const std::string userFolderPath = roaming.string() + "\\" + AyarKlasoruAdi;
  sim::SetAppDataDir(roaming.string());
  Store("3", "1", "0", "0");
  TEkAyarlar a;
  a.SessizSaatler = true;
  a.SessizBaslangic = 21 * 60 + 15;
  a.SesDuzeyi = 40;
  a.Kisayol = *KisayolCoz("Ctrl+Alt+S");
  EkAyarlariYaz(a);
  const std::string settingsBefore = StoredBytes(), iniBefore = FileBytes(IniPath());
  auto start = [&] {
    AyarDosyasiniBirak();
    sim::FileSystem().ReadOnly.insert(SettingsPath().string());
    AyarDosyasiniAc();
    FreshReader();
  };
  auto saveTheWindow = [] {
    AyarKaydi.Sessiz = "1";
    for (int n = 1; n <= 4; ++n) AyarYaz(n);
  };
  auto holdsTheValues = [&] {
    EXPECT_THAT(EkAyarlariOku(), IsEmpty());
    EXPECT_TRUE(EkAyarlar.SessizSaatler);
    EXPECT_EQ(EkAyarlar.SessizBaslangic, 21 * 60 + 15);
    EXPECT_EQ(EkAyarlar.SesDuzeyi, 40);
    EXPECT_EQ(KisayolMetni(EkAyarlar.Kisayol), "Ctrl+Alt+S");
  };

  start();
  AyarOku(1);
  sim::FailFileOp(sim::FileOp::Replace, 5);
  std::optional<int> refused;
  try {
    saveTheWindow();
  } catch (const plat::EInOutError& e) {
    refused = e.ErrorCode();
  }
  EXPECT_EQ(refused, 5);
  EXPECT_EQ(AyarKlasoru(), dir().string()) << "the files beside the executable stay in use";
  EXPECT_EQ(StoredBytes(), settingsBefore);
  EXPECT_EQ(FileBytes(IniPath()), iniBefore);
  EXPECT_FALSE(fs::exists(userFolder / AyarDosyaAdi));
  EXPECT_FALSE(fs::exists(userFolder / EkAyarDosyaAdi));
  holdsTheValues();

  saveTheWindow();
  EXPECT_EQ(AyarKlasoru(), userFolderPath);
  EXPECT_EQ(StoredBytes(), settingsBefore);
  EXPECT_EQ(FileBytes(IniPath()), iniBefore);
  start();
  EXPECT_EQ(AyarKlasoru(), userFolderPath) << "the next start reads the user's copy";
  AyarOku(3);
  EXPECT_EQ(AyarKaydi.Sessiz, "1");
  holdsTheValues();
}

}  // namespace
