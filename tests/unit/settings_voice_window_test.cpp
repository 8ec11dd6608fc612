// The voice's level and the key combination in the "Sessizlik..." window:
// shown as the INI file has them, "Dinle" at the level chosen, "Kaydet"
// taking both at once, and a combination another program holds told in the
// window with nothing saved. The windows open with the focus on their first
// control, from the keyboard as from the mouse.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/Torvi.h"
#include "platform/hotkey.h"
#include "platform/profile.h"
#include "platform/sim/sim.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/voice_player.h"
#include "program_fixture.h"
#include "settings/SessizlikPenceresi.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::uint32_t kCtrlAlt = plat::MOD_CONTROL_ | plat::MOD_ALT_;

class VoiceWindow : public ProgramTest {
 protected:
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
    ChooseFromTrayMenu(IndexOf(frmAna->Sessizlik1));
  }
  static std::string Info() { return plat::Utf8(frmSessizlik->lblKisayolBilgi->Caption); }
};

TEST_F(VoiceWindow, ShowsTheLevelAndTheCombinationOfTheFileAndSuggestsOne) {
  Ini("[Ses]\r\nDuzey=30\r\n[Kisayol]\r\nSaatiSoyle=Ctrl+Alt+T\r\n");
  Open();
  EXPECT_EQ(frmSessizlik->trkSesDuzeyi->Position(), 30);
  EXPECT_EQ(frmSessizlik->hkKisayol->Modifiers(), kCtrlAlt);
  EXPECT_EQ(frmSessizlik->hkKisayol->Key(), static_cast<std::uint32_t>('T'));
  EXPECT_EQ(Info(), "Öneri: Ctrl+Shift+Alt+S");
}

TEST_F(VoiceWindow, DinleSpeaksTheIntroductionAtTheLevelChosenAndSavesNothing) {
  Open();
  frmSessizlik->trkSesDuzeyi->SetPosition(25);
  const auto sounds = sim::Sounds().size();
  frmSessizlik->btnDinle->Click();
  ASSERT_EQ(sim::Sounds().size(), sounds + 1);
  EXPECT_EQ(sim::Sounds().back().Name, "#100");
  EXPECT_EQ(sim::Sounds().back().Flags, plat::SND_MEMORY_ | plat::SND_ASYNC_);
  EXPECT_EQ(sim::Sounds().back().Level, 25);
  EXPECT_EQ(frmAna->EkAyarlar.SesDuzeyi, 100);
  EXPECT_FALSE(std::filesystem::exists(dir() / EkAyarDosyaAdi));
}

TEST_F(VoiceWindow, KaydetTakesTheLevelAndTheCombinationAtOnce) {
  Open();
  frmSessizlik->trkSesDuzeyi->SetPosition(60);
  frmSessizlik->hkKisayol->SetKey(kCtrlAlt, 'T');
  frmSessizlik->btnKaydet->Click();
  EXPECT_FALSE(frmSessizlik->Visible());
  EXPECT_EQ(Stored("Ses", "Duzey"), "60");
  EXPECT_EQ(Stored("Kisayol", "SaatiSoyle"), "Ctrl+Alt+T");
  ASSERT_EQ(sim::HotKeys().size(), 1u);
  EXPECT_EQ(sim::HotKeys()[0].Modifiers, kCtrlAlt | plat::MOD_NOREPEAT_);
  // The combination asks for the time, which is spoken at the new level.
  const auto sounds = sim::Sounds().size();
  EXPECT_EQ(sim::PressHotKey(kCtrlAlt, 'T'), 1);
  sim::Advance(15000);
  ASSERT_EQ(Clips(sounds), (std::vector<std::string>{"#100", "#10", "#4", "#20", "#501"}));
  for (std::size_t i = sounds; i < sim::Sounds().size(); ++i) EXPECT_EQ(sim::Sounds()[i].Level, 60);
  // "Sil" leaves no combination.
  ChooseFromTrayMenu(IndexOf(frmAna->Sessizlik1));
  frmSessizlik->btnKisayolSil->Click();
  frmSessizlik->btnKaydet->Click();
  EXPECT_EQ(Stored("Kisayol", "SaatiSoyle"), "");
  EXPECT_THAT(sim::HotKeys(), IsEmpty());
}

TEST_F(VoiceWindow, ACombinationAnotherProgramHoldsIsToldInTheWindowAndNothingIsSaved) {
  Ini("[Kisayol]\r\nSaatiSoyle=Ctrl+Alt+T\r\n");
  sim::HoldHotKeyElsewhere(kCtrlAlt, 'S');
  Open();
  frmSessizlik->trkSesDuzeyi->SetPosition(10);
  frmSessizlik->hkKisayol->SetKey(kCtrlAlt, 'S');
  frmSessizlik->btnKaydet->Click();
  EXPECT_TRUE(frmSessizlik->Visible());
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
  frmSessizlik->Close();
  const struct {
    const plat::TMenuItem* Item;
    const plat::TForm* Form;
    const plat::TControl* First;
  } cases[] = {
      {frmAna->Ayarlar1, frmAyarlar, frmAyarlar->rgpSaatAyar},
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
    sim::Send(icon, 1025, 0, plat::WM_RBUTTONDOWN);
    sim::Send(icon, 1025, 0, plat::WM_RBUTTONUP);
    sim::RunPending();
    EXPECT_TRUE(menuInFront);
    EXPECT_TRUE(c.Form->Visible());
    EXPECT_EQ(sim::ForegroundWindow(), c.Form->Handle());
    EXPECT_EQ(sim::FocusedControl(), c.First->Handle());
  }
}

}  // namespace
