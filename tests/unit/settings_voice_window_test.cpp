// The "Ses..." window: the voices found, the level and the key combination
// as the INI file has them; "Dinle" speaking the whole time at the level
// chosen and never over the clock; "Kaydet" taking effect at once and
// closing saving nothing; a combination the hotkey control cannot show kept
// as it is; none registered without Ctrl, Alt or Win. The windows open with
// the focus on their first control, from the keyboard as from the mouse.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

#include "app/Torvi.h"
#include "platform/hotkey.h"
#include "platform/profile.h"
#include "platform/sim/sim.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/voice_player.h"
#include "program_fixture.h"
#include "settings/KayitPenceresi.h"
#include "settings/SesPenceresi.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::uint32_t kCtrlAlt = plat::MOD_CONTROL_ | plat::MOD_ALT_;
const std::vector<std::string> kOnDortYirmi{"#100", "#10", "#4", "#20", "#501"};

class VoiceWindow : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    sim::SetAppDataDir((dir() / "AppData").string());
  }
  void Ini(std::string_view lines) const { WriteFile(dir() / EkAyarDosyaAdi, lines); }
  static std::optional<std::string> Stored(const char* section, const char* key) {
    return plat::ReadProfileString(EkAyarDosyasi(), section, key);
  }
  static int IndexOf(const plat::TMenuItem* item) {
    const auto& items = frmAna->TrayPopup->Items;
    return static_cast<int>(std::find(items.begin(), items.end(), item) - items.begin());
  }
  // Started past the first minute, the settings read; the window opened.
  void Open() {
    Store("1", "0", "0");
    Start(At(14, 19, 50));
    RunTo(At(14, 20, 5));
    ChooseFromTrayMenu(IndexOf(frmAna->Ses1));
  }
  static std::string Info() { return plat::Utf8(frmSes->lblKisayolBilgi->Caption); }
  static std::vector<std::string> Voices() {
    std::vector<std::string> names;
    for (const auto& item : frmSes->cmbSes->Items) names.push_back(plat::Utf8(item));
    return names;
  }
  void Clip(const std::filesystem::path& folder, int number) const {
    std::filesystem::create_directories(folder);
    const auto bytes = sim::WaveResource("#" + std::to_string(number));
    std::ofstream(folder / (std::to_string(number) + ".wav"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
};

TEST_F(VoiceWindow, ListsTheVoicesAndShowsTheLevelTheCombinationAndThePacksProblems) {
  Ini("[Ses]\r\nDuzey=30\r\n[Kisayol]\r\nSaatiSoyle=Ctrl+Alt+T\r\n");
  const auto user = dir() / "AppData" / "BeLMoRa RazI" / "Sesler";
  Clip(user / "annem", 1);
  ASSERT_EQ(plat::WriteProfileFile((user / "annem" / "Ses.ini").string(),
                                   {{"Ses", "Ad", "Annemin sesi"}, {"Ses", "Yapan", "Ayşe"}}),
            0);
  Clip(dir() / "Sesler" / "Dede", 2);
  Open();
  EXPECT_THAT(Voices(), ElementsAre("Yerleşik ses", "Annemin sesi", "Dede"));
  EXPECT_EQ(frmSes->cmbSes->ItemIndex(), 0);
  EXPECT_EQ(plat::Utf8(frmSes->mmoSorunlar->Caption), "Yerleşik ses: sorun yok.");
  EXPECT_EQ(frmSes->trkSesDuzeyi->Position(), 30);
  EXPECT_EQ(frmSes->hkKisayol->Modifiers(), kCtrlAlt);
  EXPECT_EQ(frmSes->hkKisayol->Key(), static_cast<std::uint32_t>('T'));
  EXPECT_EQ(Info(), "Öneri: Ctrl+Shift+Alt+S");
  // The problems follow the choice.
  frmSes->cmbSes->SetItemIndex(1);
  sim::Advance(300);
  const std::string sorunlar = plat::Utf8(frmSes->mmoSorunlar->Caption);
  EXPECT_THAT(sorunlar, ::testing::StartsWith("Yapan: Ayşe\r\n"));
  EXPECT_THAT(sorunlar, ::testing::HasSubstr("100.wav: eksik"));
  EXPECT_THAT(sorunlar, ::testing::Not(::testing::HasSubstr("\r\n1.wav:")));
  EXPECT_THAT(sorunlar, ::testing::EndsWith(
                            "\r\nGünlük konuşma için 60 parça eksik\r\nTarih için 26 parça eksik"))
      << "a pack made before them: one line per group";
}

TEST_F(VoiceWindow, DinleSpeaksTheWholeTimeAtTheLevelChosenAndSavesNothing) {
  Open();
  frmSes->trkSesDuzeyi->SetPosition(25);
  const auto sounds = sim::Sounds().size();
  frmSes->btnDinle->Click();
  EXPECT_FALSE(frmSes->btnDinle->Enabled()) << "its own run is the clock speaking";
  RunTo(At(14, 20, 20));
  EXPECT_EQ(Clips(sounds), kOnDortYirmi);
  for (std::size_t i = sounds; i < sim::Sounds().size(); ++i) EXPECT_EQ(sim::Sounds()[i].Level, 25);
  EXPECT_TRUE(frmSes->btnDinle->Enabled());
  EXPECT_EQ(frmAna->EkAyarlar.SesDuzeyi, 100);
  EXPECT_FALSE(std::filesystem::exists(dir() / EkAyarDosyaAdi));
}

TEST_F(VoiceWindow, DinleIsDisabledWhileTheClockSpeaksAndNeverCutsIt) {
  Open();
  const auto sounds = sim::Sounds().size();
  ChooseFromTrayMenu(IndexOf(frmAna->adas1));
  frmSes->Show();
  sim::Advance(1500);  // into the hour's digits
  EXPECT_FALSE(frmSes->btnDinle->Enabled());
  frmSes->btnDinle->Click();
  RunTo(At(14, 20, 25));
  EXPECT_EQ(Clips(sounds), kOnDortYirmi) << "the run whole, nothing after it";
  EXPECT_TRUE(frmSes->btnDinle->Enabled());
}

// From the keyboard: a button that disables itself as it plays hands the
// focus on, so Tab and Enter still reach the window, and takes the focus
// back when it plays no more, unless the user has moved on.
TEST_F(VoiceWindow, DinleAndZiliDinleFromTheKeyboardLeaveTheFocusWhereTheKeysReachIt) {
  Open();
  const struct {
    const char* Name;
    plat::TButton* Button;
    int Tabs;  // from the first control
    plat::TControl* Playing;
    bool Tab;
    plat::TControl* After;
  } cases[] = {
      {"Dinle", frmSes->btnDinle, 2, frmSes->cmbZil, false, frmSes->btnDinle},
      {"Dinle, then Tab", frmSes->btnDinle, 2, frmSes->cmbZil, true, frmSes->rgpZil},
      {"Zili dinle", frmSes->btnZilDinle, 4, frmSes->rgpZil, false, frmSes->btnZilDinle},
      {"Zili dinle, then Tab", frmSes->btnZilDinle, 4, frmSes->rgpZil, true, frmSes->chkCeyrekler},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    frmSes->cmbZil->SetItemIndex(1);  // a built-in chime
    sim::Activate(frmSes->Handle());
    for (int i = 0; i < c.Tabs; ++i) sim::PressDialogKey(plat::VK_TAB_);
    ASSERT_EQ(sim::FocusedControl(), c.Button->Handle());
    const auto sounds = sim::Sounds().size();
    sim::PressDialogKey(plat::VK_RETURN_);
    ASSERT_GT(sim::Sounds().size(), sounds);
    ASSERT_FALSE(c.Button->Enabled());
    EXPECT_EQ(sim::FocusedControl(), c.Playing->Handle());
    if (c.Tab) sim::PressDialogKey(plat::VK_TAB_);
    sim::Advance(10000);  // it has played
    ASSERT_TRUE(c.Button->Enabled());
    EXPECT_EQ(sim::FocusedControl(), c.After->Handle());
    EXPECT_TRUE(frmSes->Visible()) << "Enter clicked the button, not \"Kaydet\"";
  }
}

TEST_F(VoiceWindow, KaydetTakesTheLevelTheCombinationAndTheVoiceAtOnceAndClosingKeepsNothing) {
  Clip(dir() / "Sesler" / "Dede", 2);
  Open();
  frmSes->trkSesDuzeyi->SetPosition(60);
  frmSes->hkKisayol->SetKey(kCtrlAlt, 'T');
  frmSes->cmbSes->SetItemIndex(1);
  frmSes->Close();
  EXPECT_FALSE(std::filesystem::exists(dir() / EkAyarDosyaAdi));
  EXPECT_EQ(frmAna->EkAyarlar.SesDuzeyi, 100);
  EXPECT_THAT(sim::HotKeys(), IsEmpty());
  // Opened again, it shows what is in effect.
  ChooseFromTrayMenu(IndexOf(frmAna->Ses1));
  EXPECT_EQ(frmSes->trkSesDuzeyi->Position(), 100);
  EXPECT_EQ(frmSes->hkKisayol->Key(), 0u);
  EXPECT_EQ(frmSes->cmbSes->ItemIndex(), 0);

  frmSes->trkSesDuzeyi->SetPosition(60);
  frmSes->hkKisayol->SetKey(kCtrlAlt, 'T');
  frmSes->cmbSes->SetItemIndex(1);
  frmSes->btnKaydet->Click();
  EXPECT_FALSE(frmSes->Visible());
  EXPECT_EQ(frmAna->EkAyarlar.SesPaketi, "Dede");
  EXPECT_EQ(Stored("Ses", "Paket"), "Dede");
  EXPECT_EQ(frmAna->Sesler.Paket().KlasorAdi, "Dede") << "the save applies the voice at once";
  EXPECT_EQ(Stored("Ses", "Duzey"), "60");
  EXPECT_EQ(Stored("Kisayol", "SaatiSoyle"), "Ctrl+Alt+T");
  ASSERT_EQ(sim::HotKeys().size(), 1u);
  EXPECT_EQ(sim::HotKeys()[0].Modifiers, kCtrlAlt | plat::MOD_NOREPEAT_);
  // The combination asks for the time, which is spoken at the new level.
  RunTo(At(14, 21, 5));
  const auto sounds = sim::Sounds().size();
  EXPECT_EQ(sim::PressHotKey(kCtrlAlt, 'T'), 1);
  sim::Advance(15000);
  ASSERT_EQ(Clips(sounds), (std::vector<std::string>{"#100", "#10", "#4", "#20", "#1", "#501"}));
  for (std::size_t i = sounds; i < sim::Sounds().size(); ++i) EXPECT_EQ(sim::Sounds()[i].Level, 60);
  // "Sil" leaves no combination.
  ChooseFromTrayMenu(IndexOf(frmAna->Ses1));
  frmSes->btnKisayolSil->Click();
  frmSes->btnKaydet->Click();
  EXPECT_EQ(Stored("Kisayol", "SaatiSoyle"), "");
  EXPECT_THAT(sim::HotKeys(), IsEmpty());
}

// The way the time is said and the date's combination, as the INI file has
// them and saved back; the part of the day is the everyday style's, and its
// tick is disabled in the formal one, keeping its value.
TEST_F(VoiceWindow, ShowsAndSavesTheWayTheTimeIsSaidThePartOfTheDayAndTheDatesKeys) {
  const struct {
    const char* Ini;
    int Style;
    bool Part;
    std::uint32_t Modifiers, Key;
    const char* Info;
  } cases[] = {
      {"", 0, true, 0, 0, ""},
      {"[Ses]\r\nBicim=Gunluk\r\nGunBolumu=0\r\nTarihKisayol=Ctrl+Alt+D\r\n", 1, false, kCtrlAlt,
       'D', ""},
      {"[Ses]\r\nBicim=Resmi\r\nTarihKisayol=Ctrl+Win+D\r\n", 0, true, 0, 0, "Şimdiki: Ctrl+Win+D"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Ini);
    TearDown();
    SetUp();
    Ini(c.Ini);
    Open();
    EXPECT_EQ(frmSes->rgpBicim->ItemIndex(), c.Style);
    EXPECT_EQ(frmSes->chkGunBolumu->Checked(), c.Part);
    EXPECT_EQ(frmSes->chkGunBolumu->Enabled(), c.Style == 1);
    EXPECT_EQ(frmSes->hkTarihKisayol->Modifiers(), c.Modifiers);
    EXPECT_EQ(frmSes->hkTarihKisayol->Key(), c.Key);
    EXPECT_EQ(plat::Utf8(frmSes->lblTarihKisayolBilgi->Caption), c.Info);
    // Saved with something else: as it was.
    const std::optional<std::string> tarih = Stored("Ses", "TarihKisayol");
    frmSes->trkSesDuzeyi->SetPosition(50);
    frmSes->btnKaydet->Click();
    ASSERT_FALSE(frmSes->Visible());
    EXPECT_EQ(Stored("Ses", "Bicim"), c.Style == 1 ? "Gunluk" : "Resmi");
    EXPECT_EQ(Stored("Ses", "GunBolumu"), c.Part ? "1" : "0");
    EXPECT_EQ(Stored("Ses", "TarihKisayol"), tarih.value_or(""));
  }

  // The other style: the tick follows the choice, and its value is saved as it stands.
  ChooseFromTrayMenu(IndexOf(frmAna->Ses1));
  frmSes->rgpBicim->SetItemIndex(1);
  sim::Advance(300);
  EXPECT_TRUE(frmSes->chkGunBolumu->Enabled());
  frmSes->chkGunBolumu->SetChecked(false);
  frmSes->rgpBicim->SetItemIndex(0);
  sim::Advance(300);
  EXPECT_FALSE(frmSes->chkGunBolumu->Enabled());
  frmSes->rgpBicim->SetItemIndex(1);
  frmSes->btnKaydet->Click();
  EXPECT_EQ(Stored("Ses", "Bicim"), "Gunluk");
  EXPECT_EQ(Stored("Ses", "GunBolumu"), "0");
  EXPECT_EQ(frmAna->EkAyarlar.Bicim, TKonusmaBicimi::Gunluk);
  EXPECT_FALSE(frmAna->EkAyarlar.GunBolumu);
}

// The date's combination is taken and refused as the time's is, and told
// in its own line; a refusal saves nothing and leaves both as they were.
TEST_F(VoiceWindow, TheDatesCombinationIsTakenAndRefusedAsTheTimesIs) {
  Ini("[Kisayol]\r\nSaatiSoyle=Ctrl+Alt+T\r\n[Ses]\r\nTarihKisayol=Ctrl+Alt+D\r\n");
  Open();
  // The date's as the clock holds it, another program holding Ctrl+Alt+S.
  std::optional<TKisayol> held = TKisayol{kCtrlAlt, 'D'};
  frmSes->OnTarihKisayolAl = [&held](plat::TObject*, const TKisayol& k) {
    if (k == TKisayol{kCtrlAlt, 'S'}) return false;
    held = k;
    return true;
  };
  const struct {
    std::uint32_t Modifiers, Key;
    const char* Told;  // null: saved
  } cases[] = {
      {plat::MOD_SHIFT_, 'X', "Shift+X olmaz: Ctrl, Alt ya da Win ile seçin."},
      {kCtrlAlt, 'T', "Ctrl+Alt+T saati söyletiyor: başka tuşlar seçin."},
      {kCtrlAlt, 'S', "Ctrl+Alt+S tuşlarını başka bir program kullanıyor."},
      {kCtrlAlt, 'B', nullptr},
      {0, 0, nullptr},  // "Hiçbiri"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Key);
    ChooseFromTrayMenu(IndexOf(frmAna->Ses1));
    const TKisayol before = *held;
    const auto saved = Stored("Ses", "TarihKisayol");
    frmSes->trkSesDuzeyi->SetPosition(20);
    if (c.Key)
      frmSes->hkTarihKisayol->SetKey(c.Modifiers, c.Key);
    else
      frmSes->btnTarihKisayolSil->Click();
    frmSes->btnKaydet->Click();
    EXPECT_EQ(std::count_if(sim::HotKeys().begin(), sim::HotKeys().end(),
                            [](const auto& h) { return h.Key == 'T'; }),
              1)
        << "the time's, held all along";
    if (c.Told) {
      EXPECT_TRUE(frmSes->Visible());
      EXPECT_EQ(plat::Utf8(frmSes->lblTarihKisayolBilgi->Caption), c.Told);
      EXPECT_EQ(Info(), "Öneri: Ctrl+Shift+Alt+S");
      EXPECT_EQ(*held, before);
      EXPECT_EQ(Stored("Ses", "TarihKisayol"), saved);
      EXPECT_EQ(Stored("Ses", "Duzey"), std::nullopt);
      frmSes->Close();
    } else {
      EXPECT_FALSE(frmSes->Visible());
      EXPECT_EQ(*held, (TKisayol{c.Modifiers, c.Key}));
      EXPECT_EQ(Stored("Ses", "TarihKisayol"), KisayolMetni(*held));
      EXPECT_EQ(frmAna->EkAyarlar.TarihKisayol, *held);
    }
  }
}

// Two columns in reading order: each from the top, then "Kaydet".
TEST_F(VoiceWindow, TabGoesDownTheLeftColumnThenTheRightOneAndEndsOnKaydet) {
  Open();
  frmSes->rgpBicim->SetItemIndex(1);  // the part of the day's tick takes the focus then
  sim::Advance(300);
  sim::Activate(frmSes->Handle());
  std::vector<std::string> reached;
  for (int i = 0; i < 16; ++i) {
    for (const plat::TControl* c : frmSes->Controls())
      if (c->Handle() == sim::FocusedControl()) reached.push_back(c->Name);
    sim::PressDialogKey(plat::VK_TAB_);
  }
  EXPECT_THAT(reached, ElementsAre("cmbSes", "trkSesDuzeyi", "btnDinle", "cmbZil", "btnZilDinle",
                                   "rgpZil", "chkCeyrekler", "hkKisayol", "btnKisayolSil",
                                   "btnKendiSesim", "rgpBicim", "chkGunBolumu", "mmoSorunlar",
                                   "hkTarihKisayol", "btnTarihKisayolSil", "btnKaydet"));
}

// The system's hotkey control has no Windows key: a saved combination with
// it is shown as text and saved again as it is, until other keys are typed.
// A saved pack that is not there now (on a drive unplugged) is shown as
// missing and kept by a save that changes something else, until the user
// chooses another voice.
TEST_F(VoiceWindow, ASavedPackThatIsMissingIsShownAsMissingAndKeptUntilChanged) {
  Ini("[Ses]\r\nPaket=Annem\r\n");
  Clip(dir() / "Sesler" / "Dede", 2);
  Open();
  EXPECT_THAT(Voices(), ElementsAre("Yerleşik ses", "Dede", "Annem (bulunamadı)"));
  EXPECT_EQ(frmSes->cmbSes->ItemIndex(), 2);
  EXPECT_EQ(plat::Utf8(frmSes->mmoSorunlar->Caption),
            "Ses paketi \"Annem\" bulunamadı, yerleşik ses kullanılıyor.");
  frmSes->DoActivate();  // back from another window
  EXPECT_EQ(frmSes->cmbSes->ItemIndex(), 2);

  frmSes->trkSesDuzeyi->SetPosition(70);
  frmSes->btnKaydet->Click();
  EXPECT_FALSE(frmSes->Visible());
  EXPECT_EQ(Stored("Ses", "Paket"), "Annem");
  EXPECT_EQ(Stored("Ses", "Duzey"), "70");
  EXPECT_EQ(frmAna->EkAyarlar.SesPaketi, "Annem");

  ChooseFromTrayMenu(IndexOf(frmAna->Ses1));
  EXPECT_EQ(frmSes->cmbSes->ItemIndex(), 2);
  frmSes->cmbSes->SetItemIndex(1);
  sim::Advance(300);
  EXPECT_THAT(plat::Utf8(frmSes->mmoSorunlar->Caption), ::testing::StartsWith("100.wav: eksik"))
      << "the problems of the pack chosen";
  frmSes->btnKaydet->Click();
  EXPECT_EQ(Stored("Ses", "Paket"), "Dede");
}

TEST_F(VoiceWindow, ACombinationWithTheWindowsKeyIsShownAsTextAndKept) {
  constexpr std::uint32_t kCtrlWin = plat::MOD_CONTROL_ | plat::MOD_WIN_;
  Ini("[Kisayol]\r\nSaatiSoyle=Ctrl+Win+T\r\n");
  Open();
  EXPECT_EQ(Info(), "Şimdiki: Ctrl+Win+T");
  // What the control would make of it.
  frmSes->hkKisayol->SetKey(kCtrlWin, 'T');
  EXPECT_EQ(frmSes->hkKisayol->Modifiers(), plat::MOD_CONTROL_);
  frmSes->Close();

  ChooseFromTrayMenu(IndexOf(frmAna->Ses1));
  frmSes->trkSesDuzeyi->SetPosition(40);
  frmSes->btnKaydet->Click();
  EXPECT_EQ(Stored("Kisayol", "SaatiSoyle"), "Ctrl+Win+T");
  EXPECT_EQ(Stored("Ses", "Duzey"), "40");
  ASSERT_EQ(sim::HotKeys().size(), 1u);
  EXPECT_EQ(sim::HotKeys()[0].Modifiers, kCtrlWin | plat::MOD_NOREPEAT_);

  // Keys typed over it take its place.
  ChooseFromTrayMenu(IndexOf(frmAna->Ses1));
  frmSes->hkKisayol->SetKey(kCtrlAlt, 'U');
  frmSes->btnKaydet->Click();
  EXPECT_EQ(Stored("Kisayol", "SaatiSoyle"), "Ctrl+Alt+U");
}

TEST_F(VoiceWindow, ASaveThatCannotBeWrittenGivesTheHeldCombinationBack) {
  Ini("[Kisayol]\r\nSaatiSoyle=Ctrl+Alt+T\r\n");
  Open();
  frmSes->hkKisayol->SetKey(kCtrlAlt, 'U');
  sim::FailFileOp(sim::FileOp::Replace, 5);
  plat::Application->Dispatch([] { frmSes->btnKaydet->Click(); });
  EXPECT_EQ(sim::Boxes().size(), 1u);
  EXPECT_TRUE(frmSes->Visible());
  EXPECT_EQ(Stored("Kisayol", "SaatiSoyle"), "Ctrl+Alt+T");
  ASSERT_EQ(sim::HotKeys().size(), 1u);
  EXPECT_EQ(sim::HotKeys()[0].Key, static_cast<std::uint32_t>('T'));

  // Written, the new one stays.
  frmSes->btnKaydet->Click();
  ASSERT_EQ(sim::HotKeys().size(), 1u);
  EXPECT_EQ(sim::HotKeys()[0].Key, static_cast<std::uint32_t>('U'));
  EXPECT_EQ(Stored("Kisayol", "SaatiSoyle"), "Ctrl+Alt+U");
}

TEST_F(VoiceWindow, NoCombinationWithoutCtrlAltOrWinIsRegisteredAndNothingIsSaved) {
  const struct {
    std::uint32_t Modifiers;
    const char* Told;
  } cases[] = {{plat::MOD_SHIFT_, "Shift+X olmaz: Ctrl, Alt ya da Win ile seçin."},
               {0, "X olmaz: Ctrl, Alt ya da Win ile seçin."}};
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Told);
    frmSes->hkKisayol->SetKey(c.Modifiers, 'X');
    frmSes->btnKaydet->Click();
    EXPECT_TRUE(frmSes->Visible());
    EXPECT_EQ(Info(), c.Told);
    EXPECT_THAT(sim::HotKeys(), IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(dir() / EkAyarDosyaAdi));
  }
}

TEST_F(VoiceWindow, ACombinationAnotherProgramHoldsIsToldInTheWindowAndNothingIsSaved) {
  Ini("[Kisayol]\r\nSaatiSoyle=Ctrl+Alt+T\r\n");
  sim::HoldHotKeyElsewhere(kCtrlAlt, 'S');
  Open();
  frmSes->trkSesDuzeyi->SetPosition(10);
  frmSes->hkKisayol->SetKey(kCtrlAlt, 'S');
  frmSes->btnKaydet->Click();
  EXPECT_TRUE(frmSes->Visible());
  EXPECT_EQ(Info(), "Ctrl+Alt+S tuşlarını başka bir program kullanıyor.");
  EXPECT_EQ(Stored("Ses", "Duzey"), std::nullopt);
  EXPECT_EQ(frmAna->EkAyarlar.SesDuzeyi, 100);
  // The one held before is still the clock's.
  ASSERT_EQ(sim::HotKeys().size(), 1u);
  EXPECT_EQ(sim::HotKeys()[0].Key, static_cast<std::uint32_t>('T'));
  EXPECT_THAT(BoxTexts(), IsEmpty());
}

// From the keyboard: the shell reports a keyboard activation of an icon that
// set no version as a right button press and release, which opens the menu;
// a window chosen from it opens in front, its first control focused.
TEST_F(VoiceWindow, TheMenuFromTheKeyboardOpensTheWindowsFocusedOnTheirFirstControl) {
  Open();
  frmSes->Close();
  frmAna->SessizlikPenceresi();  // made on first use, as "Ses..." is
  const struct {
    const plat::TMenuItem* Item;
    const plat::TForm* Form;
    const plat::TControl* First;
  } cases[] = {
      {frmAna->Ayarlar1, frmAyarlar, frmAyarlar->rgpSaatAyar},
      {frmAna->Ses1, frmSes, frmSes->cmbSes},
      {frmAna->Sessizlik1, frmSessizlik, frmSessizlik->chkSessizSaatler},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Form->Name);
    // Something else has the keyboard before.
    sim::Activate(0);
    bool menuInFront = false;
    sim::SetPopupResponder([&](const sim::Popup&) {
      // The menu takes the keys only when the program has the foreground.
      menuInFront = sim::ForegroundWindow() == frmAna->tray->WindowHandle();
      return sim::PopupAnswer{IndexOf(c.Item), 300};
    });
    const auto icon = frmAna->tray->WindowHandle();
    sim::Send(icon, 1025, 0, plat::WM_RBUTTONDOWN_);
    sim::Send(icon, 1025, 0, plat::WM_RBUTTONUP_);
    sim::RunPending();
    EXPECT_TRUE(menuInFront);
    EXPECT_TRUE(c.Form->Visible());
    EXPECT_EQ(sim::ForegroundWindow(), c.Form->Handle());
    EXPECT_EQ(sim::FocusedControl(), c.First->Handle());
  }
}

}  // namespace

// The windows added beside the settings window take the keys as it does:
// Enter saves as "Kaydet" does, Esc closes and keeps nothing.
TEST_F(VoiceWindow, EnterSavesAndEscClosesWithoutSaving) {
  Open();
  frmSes->trkSesDuzeyi->SetPosition(40);
  sim::PressDialogKey(plat::VK_ESCAPE_);
  EXPECT_FALSE(frmSes->Visible());
  EXPECT_EQ(Stored("Ses", "Duzey"), std::nullopt);

  ChooseFromTrayMenu(IndexOf(frmAna->Ses1));
  frmSes->trkSesDuzeyi->SetPosition(40);
  sim::PressDialogKey(plat::VK_RETURN_);
  EXPECT_FALSE(frmSes->Visible());
  EXPECT_EQ(Stored("Ses", "Duzey"), "40");
  EXPECT_EQ(frmAna->EkAyarlar.SesDuzeyi, 40);
}

// "Ses..." with its recorder, and "Sessizlik...", are made when first asked
// for, so a clock whose user never opens them holds none of their windows
// at rest; once made, they are the same windows every time.
TEST_F(VoiceWindow, TheAddedWindowsAreMadeWhenFirstOpened) {
  const struct {
    const char* Name;
    plat::TMenuItem* TfrmAna::*Item;
    std::function<std::vector<plat::TForm*>()> Forms;
  } cases[] = {
      {"Ses...", &TfrmAna::Ses1,
       [] {
         return std::vector<plat::TForm*>{frmSes, frmKayit};
       }},
      {"Sessizlik...", &TfrmAna::Sessizlik1,
       [] { return std::vector<plat::TForm*>{frmSessizlik}; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    Store("1", "0", "0");
    Start(At(14, 19, 50));
    RunTo(At(14, 20, 5));
    for (const auto* form : c.Forms()) EXPECT_EQ(form, nullptr);
    const auto windows = sim::Windows().size();
    ChooseFromTrayMenu(IndexOf(frmAna->*c.Item));
    const auto made = c.Forms();
    for (const auto* form : made) ASSERT_NE(form, nullptr);
    EXPECT_TRUE(made.front()->Visible());
    EXPECT_GT(sim::Windows().size(), windows);
    made.front()->Close();
    ChooseFromTrayMenu(IndexOf(frmAna->*c.Item));
    EXPECT_EQ(c.Forms(), made);
  }
}
