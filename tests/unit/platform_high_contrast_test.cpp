// High contrast on the simulated desktop: the colours each window's controls
// are painted with, with the setting off (the program's own look) and on
// (the system's colours in place of every fixed one), and the repainting
// when the setting or a system colour changes while a window is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "about/Hakkinda.h"
#include "platform/sim/sim.h"
#include "program_fixture.h"
#include "settings/Ayarlar.h"
#include "settings/KayitPenceresi.h"
#include "settings/SesPenceresi.h"
#include "settings/SessizlikPenceresi.h"

namespace {

constexpr std::uint32_t kKoyuKirmizi = plat::RGBColor(179, 0, 0);
constexpr std::uint32_t kWhite = plat::RGBColor(255, 255, 255);
constexpr std::uint32_t kBlack = 0;

// GetSysColor's indexes, and colours unlike any of the program's own or
// the system's defaults, so that each one's use is seen.
constexpr int COLOR_WINDOW = 5, COLOR_WINDOWTEXT = 8, COLOR_HIGHLIGHT = 13, COLOR_BTNFACE = 15,
              COLOR_BTNTEXT = 18;
constexpr std::uint32_t kWindow = plat::RGBColor(0, 0, 96);
constexpr std::uint32_t kWindowText = plat::RGBColor(255, 255, 0);
constexpr std::uint32_t kFace = plat::RGBColor(16, 16, 16);
constexpr std::uint32_t kFaceText = plat::RGBColor(0, 255, 255);

sim::Painting PaintedNow(plat::WindowHandle window) {
  const auto painted = sim::Painted(window);
  EXPECT_TRUE(painted) << "never painted";
  return painted.value_or(sim::Painting{});
}

bool TypedOn(const plat::TControl& control) {
  const std::string kind = sim::Window(control.Handle())->Kind;
  return kind == "edit" || kind == "memo" || kind == "combobox";
}

class HighContrast : public ProgramTest {
 protected:
  static void SystemColours() {
    sim::SetSysColor(COLOR_WINDOW, kWindow);
    sim::SetSysColor(COLOR_WINDOWTEXT, kWindowText);
    sim::SetSysColor(COLOR_BTNFACE, kFace);
    sim::SetSysColor(COLOR_BTNTEXT, kFaceText);
  }
  // The clock in the tray with every window of its own open.
  void OpenAll() {
    Start();
    sim::Advance(3000);
    for (plat::TMenuItem* item : {frmAna->Ayarlar1, frmAna->k1, frmAna->Ses1, frmAna->Sessizlik1}) {
      const auto& items = frmAna->TrayPopup->Items;
      ChooseFromTrayMenu(
          static_cast<int>(std::find(items.begin(), items.end(), item) - items.begin()));
      sim::Advance(500);
    }
    frmKayit->Show();
    sim::RunPending();
  }
  static std::vector<plat::TForm*> Windows() {
    return {frmAyarlar, frmHakkinda, frmSes, frmSessizlik, frmKayit};
  }
  // Every control of the form, and the form, painted with the system's pair
  // for its surface.
  static void ExpectSystemColours(const plat::TForm& form) {
    SCOPED_TRACE(form.Name);
    const sim::Painting f = PaintedNow(form.Handle());
    EXPECT_EQ(f.Back, kFace);
    for (const plat::TControl* control : form.Controls()) {
      SCOPED_TRACE(control->Name);
      const sim::Painting c = PaintedNow(control->Handle());
      EXPECT_EQ(c.Back, TypedOn(*control) ? kWindow : kFace);
      EXPECT_EQ(c.Text, TypedOn(*control) ? kWindowText : kFaceText);
      EXPECT_FALSE(c.Transparent);
    }
  }
};

TEST_F(HighContrast, OffEveryWindowKeepsTheProgramsOwnColours) {
  SystemColours();
  OpenAll();
  for (const plat::TForm* form : Windows()) {
    SCOPED_TRACE(form->Name);
    EXPECT_FALSE(PaintedNow(form->Handle()).Frame);
    for (const plat::TControl* control : form->Controls()) {
      SCOPED_TRACE(control->Name);
      const sim::Painting c = PaintedNow(control->Handle());
      // What the controls name themselves, else the form's colour.
      const std::uint32_t own = control->Color != plat::clNone
                                    ? control->Color
                                    : (TypedOn(*control) ? kWindow : form->Color);
      EXPECT_EQ(c.Back, own);
    }
  }
  EXPECT_EQ(PaintedNow(frmAyarlar->Handle()).Back, kKoyuKirmizi);
  for (const plat::TControl* c : {static_cast<plat::TControl*>(frmAyarlar->rgpSaatAyar),
                                  static_cast<plat::TControl*>(frmAyarlar->chkTrayBalon),
                                  static_cast<plat::TControl*>(frmAyarlar->btnKaydet)}) {
    EXPECT_EQ(PaintedNow(c->Handle()).Back, kKoyuKirmizi) << c->Name;
    EXPECT_EQ(PaintedNow(c->Handle()).Text, kWhite) << c->Name;
  }
  EXPECT_EQ(PaintedNow(frmHakkinda->Memo1->Handle()).Back, kKoyuKirmizi);
  EXPECT_EQ(PaintedNow(frmHakkinda->Memo1->Handle()).Text, kWhite);
}

TEST_F(HighContrast, OnEveryWindowDrawsWithTheSystemsColours) {
  SystemColours();
  sim::SetHighContrast(true);
  OpenAll();
  for (const plat::TForm* form : Windows()) {
    ExpectSystemColours(*form);
    EXPECT_FALSE(PaintedNow(form->Handle()).Frame) << form->Name << ": it has a border";
  }
}

TEST_F(HighContrast, TheSplashKeepsItsPictureAndGainsAFrame) {
  SystemColours();
  Start();
  sim::RunPending();
  // Off: white letters on the picture, the product line on black.
  {
    const sim::Painting splash = PaintedNow(frmAna->Handle());
    EXPECT_EQ(splash.Back, kKoyuKirmizi);
    EXPECT_FALSE(splash.Frame);
    EXPECT_TRUE(PaintedNow(frmAna->Label1->Handle()).Transparent);
    EXPECT_EQ(PaintedNow(frmAna->Label1->Handle()).Text, kWhite);
    EXPECT_EQ(PaintedNow(frmAna->Label2->Handle()).Back, kBlack);
  }
  // On while it shows: repainted at once, framed in the window-text colour.
  sim::SetHighContrast(true);
  ExpectSystemColours(*frmAna);
  EXPECT_EQ(PaintedNow(frmAna->Handle()).Frame, kWindowText);
  EXPECT_TRUE(sim::Window(frmAna->Image1->Handle())->Visible);
}

TEST_F(HighContrast, AChangeWhileAWindowIsOpenRepaintsIt) {
  SystemColours();
  OpenAll();
  const plat::WindowHandle check = frmAyarlar->chkTrayBalon->Handle();
  const int before = PaintedNow(check).Times;

  sim::SetHighContrast(true);
  EXPECT_GT(PaintedNow(check).Times, before);
  for (const plat::TForm* form : Windows()) ExpectSystemColours(*form);

  // A colour the user changes with high contrast on comes in at once.
  constexpr std::uint32_t kNewFace = plat::RGBColor(64, 0, 64);
  sim::SetSysColor(COLOR_BTNFACE, kNewFace);
  EXPECT_EQ(PaintedNow(check).Back, kNewFace);
  EXPECT_EQ(PaintedNow(frmSes->Handle()).Back, kNewFace);
  EXPECT_EQ(PaintedNow(frmHakkinda->Memo1->Handle()).Back, kWindow);

  sim::SetHighContrast(false);
  EXPECT_EQ(PaintedNow(check).Back, kKoyuKirmizi);
  EXPECT_EQ(PaintedNow(check).Text, kWhite);
  EXPECT_EQ(PaintedNow(frmAyarlar->Handle()).Back, kKoyuKirmizi);
}

TEST_F(HighContrast, AHiddenWindowTakesTheColoursOfNowWhenShown) {
  SystemColours();
  OpenAll();
  frmAyarlar->Hide();
  const int before = PaintedNow(frmAyarlar->Handle()).Times;
  sim::SetHighContrast(true);
  EXPECT_EQ(PaintedNow(frmAyarlar->Handle()).Times, before) << "hidden, nothing to paint";
  frmAyarlar->Show();
  ExpectSystemColours(*frmAyarlar);
}

}  // namespace
