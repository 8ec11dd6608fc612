// Large text: at 100 %, 150 % and 200 % every window of the clock shows each
// caption, label and line whole in the font it is drawn with, as measured at
// the system's DPI, and keeps the arrangement and the sizes it was laid out with.
#include <gtest/gtest.h>

#include <string>

#include "about/Hakkinda.h"
#include "app/Torvi.h"
#include "platform/accessibility.h"
#include "platform/backend.h"
#include "platform/layout.h"
#include "platform/sim/sim.h"
#include "platform/text.h"
#include "program_fixture.h"
#include "settings/Ayarlar.h"
#include "settings/KayitPenceresi.h"
#include "settings/SesPenceresi.h"
#include "settings/SessizlikPenceresi.h"

namespace {

template <class... C>
bool Is(const plat::TControl* c) {
  return (... || (dynamic_cast<const C*>(c) != nullptr));
}

int Width(const plat::TControl* c, const std::string& text) {
  return plat::backend::TextWidth(c->EffectiveFont(), plat::WithoutAccessKey(text));
}

// Every window of the clock, those made when first asked for made now.
std::vector<const plat::TForm*> Windows() {
  frmAna->SessizlikPenceresi();
  frmAna->SesPenceresi();
  return {frmAna, frmAyarlar, frmHakkinda, frmSessizlik, frmSes, frmKayit};
}

class LargeText : public ProgramTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    sim::SetSystemDpi(GetParam());
    Start();
  }
};

// What each control draws beside its text: a check box or a group's item its
// box, a picture button its picture; and nothing on a row runs into the next control.
TEST_P(LargeText, EveryCaptionLabelAndLineFitsItsControlAndItsWindow) {
  for (const plat::TForm* form : Windows()) {
    SCOPED_TRACE(form->Name);
    for (const plat::TControl* c : form->Controls()) {
      if (plat::OutOfSight(*c)) continue;
      SCOPED_TRACE(c->Name);
      const auto* label = dynamic_cast<const plat::TLabel*>(c);
      if (const auto* group = dynamic_cast<const plat::TRadioGroup*>(c)) {
        for (const auto& item : group->Items)
          EXPECT_LE(Width(c, item) + 16 + 16, c->Width) << plat::Utf8(item);
      } else if (const auto* memo = dynamic_cast<const plat::TMemo*>(c)) {
        for (const auto& line : memo->Lines)
          EXPECT_LE(Width(c, line) + 8, c->Width) << plat::Utf8(line);
        EXPECT_LE(
            static_cast<int>(memo->Lines.size()) * plat::backend::LineHeight(c->EffectiveFont()) +
                4,
            c->Height);
      } else if (const auto* button = dynamic_cast<const plat::TSpeedButton*>(c)) {
        EXPECT_LE(Width(c, c->Caption) + 4 + button->GlyphWidth + 4, c->Width);
      } else if (Is<plat::TCheckBox, plat::TButton>(c) || (label && !label->WordWrap)) {
        EXPECT_LE(Width(c, c->Caption) + (Is<plat::TCheckBox>(c) ? 16 : 0), c->Width)
            << plat::Utf8(c->Caption);
      } else {
        continue;
      }
      // A memo that covers its window may reach under the frame.
      if (!Is<plat::TMemo>(c)) {
        EXPECT_LE(c->Left + c->Width, form->ClientWidth);
      }
      for (const plat::TControl* other : form->Controls()) {
        if (other != c && other->Left > c->Left && other->Top < c->Top + c->RowHeight() &&
            c->Top < other->Top + other->RowHeight()) {
          EXPECT_LE(c->Left + c->Width, other->Left) << other->Name;
        }
      }
    }
  }
}

// The windows laid out to given sizes grow to their texts, never below those sizes.
TEST_P(LargeText, TheLaidOutWindowsKeepAtLeastTheirSizes) {
  struct Case {
    const plat::TForm* form;
    int width, height;
  };
  for (const Case& c :
       {Case{frmAna, 261, 198}, Case{frmAyarlar, 272, 317}, Case{frmHakkinda, 383, 285}}) {
    SCOPED_TRACE(c.form->Name);
    EXPECT_GE(c.form->ClientWidth, c.width);
    EXPECT_GE(c.form->ClientHeight, c.height);
  }
  for (const auto* box :
       {frmAyarlar->chkTrayBalon, frmAyarlar->chkKonusarak, frmAyarlar->chkOtomatik})
    EXPECT_GE(box->Width, 241);
  EXPECT_GE(frmAyarlar->btnKaydet->Width, 97);
}

// The settings window keeps its arrangement: the frame holds the three check
// boxes with its margin, the group, the frame and "Kaydet" end on one line,
// and the window's margin to their right stays.
TEST_P(LargeText, TheSettingsWindowKeepsItsArrangement) {
  const TfrmAyarlar& f = *frmAyarlar;
  const int right = f.rgpSaatAyar->Left + f.rgpSaatAyar->Width;
  EXPECT_EQ(f.Bevel1->Left + f.Bevel1->Width, right);
  EXPECT_EQ(f.btnKaydet->Left + f.btnKaydet->Width, right);
  EXPECT_EQ(f.ClientWidth - right, 272 - 265);
  for (const auto* box : {f.chkTrayBalon, f.chkKonusarak, f.chkOtomatik}) {
    SCOPED_TRACE(box->Name);
    EXPECT_EQ(box->Left, 16);
    EXPECT_LE(box->Left + box->Width + 8, right);
  }
  // The splash's picture still covers it.
  EXPECT_GE(frmAna->Image1->Left + frmAna->Image1->Width, frmAna->ClientWidth);
  EXPECT_GE(frmAna->Image1->Top + frmAna->Image1->Height, frmAna->ClientHeight);
}

// The splash's time box lies beyond its client area, out of sight however
// the splash grows; no other control of any window does.
TEST_P(LargeText, OnlyTheSplashsTimeBoxIsOutOfSight) {
  for (const plat::TForm* form : Windows())
    for (const plat::TControl* c : form->Controls())
      EXPECT_EQ(plat::OutOfSight(*c), c == frmAna->txtSaat) << form->Name << "." << c->Name;
}

INSTANTIATE_TEST_SUITE_P(Dpi, LargeText, ::testing::Values(96, 144, 192));

struct Screen {
  int width, height, dpi;
};

class SmallScreen : public ProgramTest, public ::testing::WithParamInterface<Screen> {};

// Each window with its frame fits the work area of the screen it opens on,
// and every control lies inside it. 1024 x 768 at 200 % leaves too little
// room for any window: 200 % is tried on a larger screen. The frame is
// Windows 10's at the DPI: its borders 8 pixels at 96 DPI, its title 31.
TEST_P(SmallScreen, EveryWindowFitsTheWorkAreaWithNothingCut) {
  const Screen screen = GetParam();
  sim::SetSystemDpi(screen.dpi);
  sim::SetScreen(screen.width, screen.height);
  Start();
  const auto scaled = [&](int pixels) { return (pixels * screen.dpi + 48) / 96; };
  const sim::Area work = sim::WorkArea();
  for (const plat::TForm* form : Windows()) {
    SCOPED_TRACE(form->Name);
    const bool framed = form->BorderStyle != plat::TBorderStyle::bsNone;
    EXPECT_LE(scaled(form->ClientWidth + (framed ? 2 * 8 : 0)), work.Width);
    EXPECT_LE(scaled(form->ClientHeight + (framed ? 2 * 8 + 31 : 0)), work.Height);
    for (const plat::TControl* c : form->Controls()) {
      // A memo or picture that covers its window reaches under the frame; the
      // clock's own edit box lies beyond it by design.
      if (plat::OutOfSight(*c) || c->Left <= 0) continue;
      SCOPED_TRACE(c->Name);
      EXPECT_LE(c->Left + c->Width, form->ClientWidth);
      EXPECT_LE(c->Top + c->RowHeight(), form->ClientHeight);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallScreen,
                         ::testing::Values(Screen{1024, 768, 96}, Screen{1366, 768, 144},
                                           Screen{2048, 1536, 192}));

}  // namespace
