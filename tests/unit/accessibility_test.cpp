// A screen reader's whole path through the program's windows: each opens
// from the tray menu with the focus on its first control, Tab walks the
// controls that take the focus in reading order, each is read by a name and
// the role of what it is, and what changes on its own is told.
#include "platform/accessibility.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "about/Hakkinda.h"
#include "app/Torvi.h"
#include "platform/sim/sim.h"
#include "platform/text.h"
#include "program_fixture.h"
#include "settings/Ayarlar.h"
#include "settings/KayitPenceresi.h"
#include "settings/SesPenceresi.h"
#include "settings/SessizlikPenceresi.h"

namespace {

using plat::TAccEvent;
using plat::TAccRole;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

class ReaderPath : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    sim::SetAppDataDir((dir() / "AppData").string());
    Store("1", "0", "0");
    Start(At(14, 19, 50));
    RunTo(At(14, 20, 5));
  }
  static int IndexOf(const plat::TMenuItem* item) {
    const auto& items = frmAna->TrayPopup->Items;
    return static_cast<int>(std::find(items.begin(), items.end(), item) - items.begin());
  }
  // The form in front after the command of the tray menu (and, for the
  // recorder, Enter on "Ses..."'s button that opens it).
  static plat::TForm* Open(const plat::TMenuItem* item) {
    ChooseFromTrayMenu(IndexOf(item));
    return FrontForm();
  }
  static plat::TForm* OpenRecorder() {
    Open(frmAna->Ses1);
    while (sim::FocusedControl() != frmSes->btnKendiSesim->Handle())
      sim::PressDialogKey(plat::VK_TAB_);
    sim::PressDialogKey(plat::VK_RETURN_);
    sim::RunPending();
    return FrontForm();
  }
  static plat::TForm* FrontForm() {
    for (plat::TForm* form : std::initializer_list<plat::TForm*>{frmAyarlar, frmSes, frmSessizlik,
                                                                 frmKayit, frmHakkinda})
      if (form && form->Handle() == sim::ForegroundWindow()) return form;
    return nullptr;
  }
  // The controls the focus goes through from where it is, by Tab, once round.
  static std::vector<plat::TControl*> TabWalk(const plat::TForm& form) {
    std::vector<plat::TControl*> walk;
    for (std::size_t i = 0; i <= form.Controls().size(); ++i) {
      const auto focused = sim::FocusedControl();
      const auto c = std::find_if(form.Controls().begin(), form.Controls().end(),
                                  [&](const plat::TControl* x) { return x->Handle() == focused; });
      if (c == form.Controls().end() || (!walk.empty() && *c == walk.front())) break;
      walk.push_back(*c);
      sim::PressDialogKey(plat::VK_TAB_);
    }
    return walk;
  }
  static std::vector<std::string> Names(const std::vector<plat::TControl*>& controls) {
    std::vector<std::string> names;
    for (const auto* c : controls) names.push_back(c->Name);
    return names;
  }
};

// Reading order: column by column, and in each row by row from the top,
// each row from the left. A column starts where no control reaches across:
// a window of one column (a wide control spans any gap) reads by rows alone.
std::vector<plat::TControl*> InReadingOrder(std::vector<plat::TControl*> controls) {
  std::set<int> gutters;  // where a column other than the first starts
  for (const plat::TControl* c : controls) {
    const int x = c->Left;
    if (std::none_of(controls.begin(), controls.end(),
                     [x](auto* o) { return o->Left < x && x < o->Left + o->Width; }) &&
        std::any_of(controls.begin(), controls.end(), [x](auto* o) { return o->Left < x; }))
      gutters.insert(x);
  }
  const auto column = [&gutters](const plat::TControl* c) {
    return std::distance(gutters.begin(), gutters.upper_bound(c->Left));
  };
  std::stable_sort(controls.begin(), controls.end(), [&](auto* a, auto* b) {
    if (column(a) != column(b)) return column(a) < column(b);
    return a->Top != b->Top ? a->Top < b->Top : a->Left < b->Left;
  });
  return controls;
}

// The kinds a user acts on: each one shown and enabled is a stop of the walk.
bool ActedOn(TAccRole role) {
  return role != TAccRole::StaticText && role != TAccRole::ProgressBar &&
         role != TAccRole::Graphic && role != TAccRole::Grouping;
}

TEST_F(ReaderPath, EachWindowOpensByKeysAndTabGoesThroughItsControlsInReadingOrder) {
  const struct {
    const char* window;
    std::function<plat::TForm*()> open;
  } cases[] = {
      {"Ayarlar", [] { return Open(frmAna->Ayarlar1); }},
      {"Ses...", [] { return Open(frmAna->Ses1); }},
      {"Sessizlik...", [] { return Open(frmAna->Sessizlik1); }},
      {"the recorder", [] { return OpenRecorder(); }},
      {"Hakkında", [] { return Open(frmAna->k1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    plat::TForm* form = c.open();
    ASSERT_NE(form, nullptr) << "in front";
    const std::vector<plat::TControl*> walk = TabWalk(*form);
    ASSERT_FALSE(walk.empty()) << "the focus is on a control";

    EXPECT_EQ(Names(walk), Names(InReadingOrder(walk)));

    for (plat::TControl* control : form->Controls()) {
      SCOPED_TRACE(control->Name);
      const auto read = sim::AccessibleOf(control->Handle());
      ASSERT_TRUE(read);
      const bool stop = std::count(walk.begin(), walk.end(), control) > 0;
      if (stop) {
        EXPECT_NE(read->Name, "") << "each stop has a name";
        EXPECT_NE(read->Role, TAccRole::Client) << "and says what it is";
        EXPECT_TRUE(ActedOn(read->Role)) << "no label or meter takes the focus";
      } else if (ActedOn(read->Role) && control->Enabled() && control->Visible) {
        EXPECT_EQ(control, frmAyarlar->btnKaydet) << "the one control acted on without the focus";
      }
    }
    form->Close();
    sim::RunPending();
  }
}

TEST_F(ReaderPath, ControlsAreReadByTheirOwnTextOrTheLabelBeforeThemAsWhatTheyAre) {
  Open(frmAna->Ayarlar1);
  Open(frmAna->Ses1);
  Open(frmAna->k1);
  OpenRecorder();
  const struct {
    plat::TControl* control;
    std::string name;
    TAccRole role;
  } cases[] = {
      {frmAyarlar->btnKaydet, "Kaydet", TAccRole::PushButton},
      {frmAyarlar->rgpSaatAyar, "Her saat başında söylesin", TAccRole::RadioButton},
      {frmAyarlar->chkTrayBalon, "Razi Bilgisini Baloncuk'la da Göstersin...",
       TAccRole::CheckButton},
      {frmSes->cmbSes, "Ses:", TAccRole::ComboBox},
      {frmSes->trkSesDuzeyi, "Ses düzeyi:", TAccRole::Slider},
      {frmSes->btnDinle, "Dinle", TAccRole::PushButton},
      {frmSes->cmbZil, "Zil:", TAccRole::ComboBox},
      {frmSes->hkKisayol, "Kısayol tuşları:", TAccRole::HotKeyField},
      {frmSes->mmoSorunlar, "Paketteki sorunlar:", TAccRole::Text},
      {frmKayit->txtAd, "Paketin adı:", TAccRole::Text},
      {frmKayit->pbDuzey, "Düzey:", TAccRole::ProgressBar},
      {frmKayit->lblDurum, "Kaydedilmedi", TAccRole::StaticText},
      {frmHakkinda->Memo1, "Hakkında...", TAccRole::Text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control->Name);
    const auto read = sim::AccessibleOf(c.control->Handle());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Name, c.name);
    EXPECT_EQ(read->Role, c.role);
  }
}

// The recorder's state while a take runs, and the pack's report when another
// voice is chosen: changes the user made none of, told while they are shown.
TEST_F(ReaderPath, WhatChangesOnItsOwnIsToldWhileItIsShown) {
  sim::SetSoundInput(std::vector<std::int16_t>(44100 * 8, 0));
  const auto told = [](const plat::TControl* control) {
    std::vector<TAccEvent> events;
    for (const auto& e : sim::AccessibleEvents())
      if (e.Window == control->Handle()) events.push_back(e.Event);
    return events;
  };
  OpenRecorder();
  const std::size_t before = told(frmKayit->lblDurum).size();
  frmKayit->btnKayit->Click();
  sim::Advance(1200);
  ASSERT_TRUE(frmKayit->Kaydediyor());
  const auto events = told(frmKayit->lblDurum);
  EXPECT_GT(events.size(), before) << "the take's state";
  EXPECT_THAT(events, Not(Contains(TAccEvent::ValueChange))) << "a label's text is its name";
  frmKayit->Close();
  sim::RunPending();

  const auto pack = dir() / "Sesler" / "Dede";
  std::filesystem::create_directories(pack);
  std::ofstream(pack / "1.wav", std::ios::binary) << "no wave";
  frmSes->Close();
  Open(frmAna->Ses1);
  const std::size_t shown = told(frmSes->mmoSorunlar).size();
  frmSes->cmbSes->SetItemIndex(1);
  sim::Advance(1000);
  EXPECT_THAT(plat::Utf8(frmSes->mmoSorunlar->Caption), ::testing::HasSubstr("1.wav"));
  EXPECT_EQ(told(frmSes->mmoSorunlar).size(), shown + 1);
  EXPECT_EQ(told(frmSes->mmoSorunlar).back(), TAccEvent::ValueChange) << "a text box's value";

  frmSes->Close();
  const std::size_t hidden = sim::AccessibleEvents().size();
  frmSes->mmoSorunlar->SetCaption(plat::Ansi("gizli"));
  frmSes->lblZilSorunu->SetCaption(plat::Ansi("gizli"));
  EXPECT_EQ(sim::AccessibleEvents().size(), hidden) << "nothing told of a hidden window";
}

// The rule for any form: a text set to what it was already is no news.
class Status : public plat::TForm {
 public:
  explicit Status(plat::TComponent* owner) : plat::TForm(owner) {
    label = plat::Make<plat::TLabel>(this);
    memo = plat::Make<plat::TMemo>(this);
  }
  plat::TLabel* label;
  plat::TMemo* memo;
};

TEST_F(ReaderPath, ATextSetAgainUnchangedIsNotTold) {
  Status* form = nullptr;
  app().CreateForm(form);
  form->Show();
  const std::size_t start = sim::AccessibleEvents().size();
  form->label->SetCaption(plat::Ansi("Hazır"));
  form->label->SetCaption(plat::Ansi("Hazır"));
  form->memo->SetCaption(plat::Ansi("Sorun yok"));
  form->memo->SetCaption(plat::Ansi("Sorun yok"));
  const std::vector<sim::AccessibleEvent> events(sim::AccessibleEvents().begin() + start,
                                                 sim::AccessibleEvents().end());
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].Event, TAccEvent::NameChange);
  EXPECT_EQ(events[0].Window, form->label->Handle());
  EXPECT_EQ(events[1].Event, TAccEvent::ValueChange);
  EXPECT_EQ(events[1].Window, form->memo->Handle());
  form->label->Visible = false;
  form->label->SetCaption(plat::Ansi("Gizli"));
  EXPECT_EQ(sim::AccessibleEvents().size(), start + 2) << "nor one of a control not shown";
}

}  // namespace
