// The chime in the "Ses..." window: no chime, the built-in ones and the
// user's files listed; "Zili dinle" playing the chime chosen at the level
// chosen, never over the clock; a user's file that cannot play told in the
// window; "Kaydet" taking the chime, the chime alone and the quarters at
// once; closing the window keeping nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "app/Torvi.h"
#include "platform/profile.h"
#include "platform/sim/sim.h"
#include "platform/text.h"
#include "platform/voice_player.h"
#include "program_fixture.h"
#include "settings/SesPenceresi.h"
#include "settings/Zil.h"
#include "wave_images.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const std::string kDingDong = "#" + std::to_string(kYerlesikZiller[0].Kaynak);
const std::string kGong = "#" + std::to_string(kYerlesikZiller[2].Kaynak);

class ChimeWindow : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    sim::SetAppDataDir((dir() / "AppData").string());
    std::filesystem::create_directories(folder());
  }
  std::filesystem::path folder() const { return dir() / "AppData" / AyarKlasoruAdi / "Ziller"; }
  void Ini(std::string_view lines) const { WriteFile(dir() / EkAyarDosyaAdi, lines); }
  void UserChime(const char* name, const wave::Bytes& bytes) const {
    WriteFile(folder() / name, std::string(bytes.begin(), bytes.end()));
  }
  static std::optional<std::string> Stored(const char* section, const char* key) {
    return plat::ReadProfileString(EkAyarDosyasi(), section, key);
  }
  // Started past the first minute on the hourly schedule; the window opened.
  void Open() {
    Store("1", "0", "0");
    Start(At(14, 19, 50));
    RunTo(At(14, 20, 5));
    Show();
  }
  static void Show() {
    const auto& items = frmAna->TrayPopup->Items;
    ChooseFromTrayMenu(
        static_cast<int>(std::find(items.begin(), items.end(), frmAna->Ses1) - items.begin()));
  }
  std::string IniText() const {
    std::ifstream in(dir() / EkAyarDosyaAdi, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static std::vector<std::string> Chimes() {
    std::vector<std::string> names;
    for (const auto& item : frmSes->cmbZil->Items) names.push_back(plat::Utf8(item));
    return names;
  }
  static void Choose(const char* name) {
    const auto names = Chimes();
    const auto at = std::find(names.begin(), names.end(), name);
    ASSERT_NE(at, names.end()) << name;
    frmSes->cmbZil->SetItemIndex(static_cast<int>(at - names.begin()));
  }
  static std::string Problem() { return plat::Utf8(frmSes->lblZilSorunu->Caption); }
  // Each chime, strike and time spoken since `from` (no idle clip) by its
  // first sound's name, and how many ms it began before (negative) or after
  // the minute nearest.
  static std::vector<std::pair<std::string, std::int64_t>> Heard(std::size_t from) {
    const std::string strike = "#" + std::to_string(kVurusKaynagi);
    std::vector<std::pair<std::string, std::int64_t>> heard;
    for (std::size_t i = from; i < sim::Sounds().size(); ++i) {
      const std::string& name = sim::Sounds()[i].Name;
      if (name != kDingDong && name != strike && name != "#100") continue;
      const auto ms = std::llround(WallAt(sim::Sounds()[i].At) * kMsPerDay);
      heard.emplace_back(sim::Sounds()[i].Name, (ms + 30000) % 60000 - 30000);
    }
    return heard;
  }
};

const wave::Bytes kKisa = wave::Image(wave::Pcm(1, 22050, 16), 1200);

TEST_F(ChimeWindow, ListsNoChimeTheBuiltInOnesAndTheUsersFilesAndTellsOneThatCannotPlay) {
  UserChime("Benim.wav", kKisa);
  UserChime("alarm.WAV", kKisa);
  UserChime("Bozuk.wav", wave::Image(wave::Pcm(1, 8000, 8), 11000));  // over 10 s
  UserChime("notlar.txt", kKisa);
  std::filesystem::create_directories(folder() / "klasor.wav");
  Ini("[Zil]\r\nSes=Bozuk.wav\r\nYalniz=1\r\n[Takvim]\r\nCeyrekler=1\r\n");
  Open();
  EXPECT_THAT(Chimes(), ElementsAre("Zil yok", "Ding-dong", "Küçük çan", "Gong", "Üç nota",
                                    "alarm.WAV", "Benim.wav", "Bozuk.wav"));
  EXPECT_EQ(Chimes()[frmSes->cmbZil->ItemIndex()], "Bozuk.wav");
  EXPECT_EQ(frmSes->rgpZil->ItemIndex(), 1);
  EXPECT_TRUE(frmSes->chkCeyrekler->Checked());
  EXPECT_THAT(Problem(), HasSubstr("Bozuk.wav"));

  // It plays nothing, and it is not saved: the window stays open with it.
  const std::string ini = IniText();
  const auto sounds = sim::Sounds().size();
  frmSes->btnZilDinle->Click();
  frmSes->chkCeyrekler->SetChecked(false);
  frmSes->btnKaydet->Click();
  EXPECT_TRUE(frmSes->Visible());
  EXPECT_THAT(Problem(), HasSubstr("Bozuk.wav"));
  EXPECT_EQ(IniText(), ini);
  EXPECT_TRUE(frmAna->EkAyarlar.Ceyrekler);
  EXPECT_EQ(sim::Sounds().size(), sounds);

  // A file that plays clears the problem.
  Choose("Benim.wav");
  frmSes->btnZilDinle->Click();
  EXPECT_EQ(Problem(), "");
}

TEST_F(ChimeWindow, ZiliDinlePlaysTheChimeChosenAtTheLevelChosenAndNeverOverTheClock) {
  UserChime("Benim.wav", kKisa);
  Open();
  frmSes->trkSesDuzeyi->SetPosition(40);
  Choose("Benim.wav");
  auto sounds = sim::Sounds().size();
  frmSes->btnZilDinle->Click();
  ASSERT_EQ(sim::Sounds().size(), sounds + 1);
  EXPECT_EQ(sim::Sounds().back().Data, *plat::ScaledWave(kKisa, 40)) << "checked, then played";
  EXPECT_FALSE(frmSes->btnZilDinle->Enabled()) << "its chime is the clock sounding";
  EXPECT_FALSE(frmSes->btnDinle->Enabled());
  sim::Advance(1500);
  EXPECT_TRUE(frmSes->btnZilDinle->Enabled());
  Choose("Gong");
  frmSes->btnZilDinle->Click();
  EXPECT_EQ(sim::Sounds().back().Name, kGong);
  EXPECT_EQ(sim::Sounds().back().Level, 40);
  sim::Advance(3500);

  // While the clock speaks it is disabled, and a click cuts nothing.
  sounds = sim::Sounds().size();
  ChooseFromTrayMenu(0);  // "Saati Söyle..!"
  frmSes->Show();
  sim::Advance(1500);
  EXPECT_FALSE(frmSes->btnZilDinle->Enabled());
  frmSes->btnZilDinle->Click();
  RunTo(At(14, 20, 25));
  EXPECT_THAT(Clips(sounds), ::testing::Not(::testing::Contains(kGong)));
  EXPECT_EQ(Spoken(sounds).size(), 1u);
  EXPECT_TRUE(frmSes->btnZilDinle->Enabled());
  // Nothing of it was saved.
  EXPECT_FALSE(std::filesystem::exists(dir() / EkAyarDosyaAdi));
  EXPECT_EQ(frmAna->EkAyarlar.Zil, TZil{});
}

// A saved chime of the user's that is not there now is shown as missing,
// and kept by a save that changes something else, until the user chooses
// another; the clock meanwhile speaks without it.
TEST_F(ChimeWindow, ASavedChimeThatIsMissingIsShownAsMissingAndKeptUntilChanged) {
  UserChime("Benim.wav", kKisa);
  Ini("[Zil]\r\nSes=Eski.wav\r\n");
  Open();
  EXPECT_THAT(Chimes(), ElementsAre("Zil yok", "Ding-dong", "Küçük çan", "Gong", "Üç nota",
                                    "Benim.wav", "Eski.wav (bulunamadı)"));
  EXPECT_EQ(frmSes->cmbZil->ItemIndex(), 6);
  EXPECT_THAT(Problem(), HasSubstr("Eski.wav"));
  const auto sounds = sim::Sounds().size();
  frmSes->btnZilDinle->Click();
  EXPECT_EQ(sim::Sounds().size(), sounds) << "nothing to play";

  frmSes->trkSesDuzeyi->SetPosition(70);
  frmSes->btnKaydet->Click();
  EXPECT_FALSE(frmSes->Visible());
  EXPECT_EQ(Stored("Zil", "Ses"), "Eski.wav");
  EXPECT_EQ(Stored("Ses", "Duzey"), "70");
  EXPECT_EQ(frmAna->EkAyarlar.Zil, (TZil{TZil::TTur::Dosya, "Eski.wav"}));

  Show();
  EXPECT_EQ(frmSes->cmbZil->ItemIndex(), 6);
  Choose("Benim.wav");
  frmSes->btnKaydet->Click();
  EXPECT_EQ(Problem(), "");
  EXPECT_EQ(Stored("Zil", "Ses"), "Benim.wav");
}

TEST_F(ChimeWindow, KaydetTakesTheChimeAtOnceAndClosingKeepsNothing) {
  Open();
  Choose("Ding-dong");
  frmSes->rgpZil->SetItemIndex(1);
  frmSes->chkCeyrekler->SetChecked(true);
  frmSes->Close();
  EXPECT_FALSE(std::filesystem::exists(dir() / EkAyarDosyaAdi));
  EXPECT_EQ(frmAna->EkAyarlar.Zil, TZil{});
  EXPECT_FALSE(frmAna->EkAyarlar.YalnizZil || frmAna->EkAyarlar.Ceyrekler);
  auto sounds = sim::Sounds().size();
  RunTo(At(14, 31, 0));
  EXPECT_THAT(Heard(sounds), IsEmpty()) << "no chime, no quarter";

  // Opened again, it shows what is in effect; saved, the next quarter hour
  // has the chime alone, ending on its second 00.
  Show();
  EXPECT_EQ(frmSes->cmbZil->ItemIndex(), 0);
  EXPECT_EQ(frmSes->rgpZil->ItemIndex(), 0);
  EXPECT_FALSE(frmSes->chkCeyrekler->Checked());
  Choose("Ding-dong");
  frmSes->rgpZil->SetItemIndex(1);
  frmSes->chkCeyrekler->SetChecked(true);
  frmSes->btnKaydet->Click();
  EXPECT_FALSE(frmSes->Visible());
  EXPECT_EQ(Stored("Zil", "Ses"), "Ding-dong");
  EXPECT_EQ(Stored("Zil", "Yalniz"), "1");
  EXPECT_EQ(Stored("Takvim", "Ceyrekler"), "1");
  sounds = sim::Sounds().size();
  RunTo(At(14, 45, 30));
  const auto heard = Heard(sounds);
  ASSERT_EQ(heard.size(), 1u) << "the chime alone";
  EXPECT_EQ(heard[0].first, kDingDong);
  EXPECT_LT(std::abs(heard[0].second + kYerlesikZiller[0].Sure), kZilPayiMs) << "ends on 00";

  // No chime and the time after it: the timer stops, the hour is spoken.
  Show();
  Choose("Zil yok");
  frmSes->rgpZil->SetItemIndex(0);
  frmSes->chkCeyrekler->SetChecked(false);
  frmSes->btnKaydet->Click();
  EXPECT_EQ(Stored("Zil", "Ses"), "");
  EXPECT_EQ(Stored("Zil", "Yalniz"), "0");
  EXPECT_EQ(Stored("Takvim", "Ceyrekler"), "0");
  EXPECT_FALSE(frmAna->tmrZil->Enabled());
  sounds = sim::Sounds().size();
  RunTo(At(15, 0, 30));
  EXPECT_THAT(Clips(sounds), ::testing::Not(::testing::Contains(kDingDong)));
  EXPECT_THAT(SpokenMinutes(sounds), ElementsAre("15:00"));
}

}  // namespace
