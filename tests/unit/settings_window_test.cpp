// The settings window on the simulated desktop: its layout, the load on
// showing and on activation, the save with its staged records, the clock's
// reload, and how each of them fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>
#include <string_view>
#include <vector>

#include "about/Hakkinda.h"
#include "platform/errors.h"
#include "platform/sim/sim.h"
#include "platform/text.h"
#include "resource_ids.h"
#include "settings_fixture.h"

namespace {

using plat::Utf8;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the window shows: the schedule's item and the three check boxes.
struct Shown {
  // Position in the schedule group, counted from 0, or -1 when nothing is selected. The file holds
  // one more than this, so item 2 is stored as "3".
  int item;
  // In the order of fields 2 to 4 of a stored record, where "1" is a checked box and "0" an
  // unchecked one.
  bool balon, konusarak, otomatik;
  bool operator==(const Shown&) const = default;
};
// GoogleTest prints a Shown through this when a comparison fails. The booleans come out as digits,
// so kAtCreation reads "{item 3, 101}".
std::ostream& operator<<(std::ostream& os, const Shown& s) {
  return os << "{item " << s.item << ", " << s.balon << s.konusarak << s.otomatik << "}";
}
// The state a new window has before any load. A load that fails at the schedule leaves it
// standing, and a file never saved into gives the same choices, apart from start with Windows.
const Shown kAtCreation{3, true, false, true};

// Reads the controls and not AyarKaydi, so a load that filled the record but left a control alone
// is noticed.
Shown WindowShows() {
  return {frmAyarlar->rgpSaatAyar->ItemIndex(), frmAyarlar->chkTrayBalon->Checked(),
          frmAyarlar->chkKonusarak->Checked(), frmAyarlar->chkOtomatik->Checked()};
}

// Sets the controls as unsaved edits: neither the file nor AyarKaydi follows until "Kaydet". Tests
// mostly pass values that differ from the stored ones, so that a control the load skips shows up.
void Choose(const Shown& s) {
  frmAyarlar->rgpSaatAyar->SetItemIndex(s.item);
  frmAyarlar->chkTrayBalon->SetChecked(s.balon);
  frmAyarlar->chkKonusarak->SetChecked(s.konusarak);
  frmAyarlar->chkOtomatik->SetChecked(s.otomatik);
}

// The plain fixture under this suite's name. The schedule cases need a class of their own, because
// TEST_P takes its parameter from WithParamInterface.
class SettingsWindow : public SettingsTest {};

// In a face as narrow as Windows' own at these sizes, where every text fits its place.
TEST_F(SettingsWindow, IsLaidOutAsItsTableSays) {
  sim::SetFaceWidth(40);
  CreateWindows();
  const TfrmAyarlar& f = *frmAyarlar;
  EXPECT_EQ(Utf8(f.Caption), "Ayarlar...");
  EXPECT_EQ(f.ClientWidth, 272);
  EXPECT_EQ(f.ClientHeight, 317);
  EXPECT_EQ(f.BorderStyle, plat::TBorderStyle::bsSingle);
  EXPECT_TRUE(f.MinimizeButton);
  EXPECT_EQ(f.Color, plat::RGBColor(179, 0, 0));
  EXPECT_EQ(f.Font.Name, "MS Sans Serif");
  EXPECT_EQ(f.Font.Height, 11);
  EXPECT_EQ(f.Font.Color, plat::clWindowText);
  EXPECT_FALSE(f.Visible()) << "created hidden";

  struct Row {
    const char* name;
    int left, top, width, height;
    const char* caption;
    bool comic;  // "Comic Sans MS", bold, 12 pixels, white
    // 0 to 3 run from the schedule down the check boxes, so the schedule has the focus when the
    // window opens; the button, the logo and the bevel have -1.
    int tabOrder;
  };
  // The order of the rows matters: row i is compared with the control created i-th, so a control
  // added to the form needs its row at the same place.
  const Row rows[] = {
      {"btnKaydet", 168, 264, 97, 49, "Kaydet", true, -1},
      {"imgLogo", 8, 272, 52, 39, "", false, -1},
      {"Bevel1", 8, 176, 257, 81, "", false, -1},
      {"rgpSaatAyar", 8, 8, 257, 161, "  Razi Söyleme ve Gösterme Ayarları  ", true, 0},
      {"chkTrayBalon", 16, 184, 241, 17, "Razi Bilgisini Baloncuk'la da Göstersin...", true, 1},
      {"chkKonusarak", 16, 208, 241, 17, "Razi Bilgisini Konuşarak Söylemesin..", true, 2},
      {"chkOtomatik", 16, 232, 241, 17, "Razi Bilgisayar Açıldığında Başlasın..", true, 3},
  };
  // An assertion that ends the test, since the loop indexes Controls() by row and would run past
  // its end if there were fewer controls.
  ASSERT_EQ(f.Controls().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    const plat::TControl& c = *f.Controls()[i];
    SCOPED_TRACE(r.name);
    EXPECT_EQ(c.Name, r.name) << "in creation order";
    // Compared as one vector, so a failure prints all four numbers of the place together.
    EXPECT_EQ(std::vector({c.Left, c.Top, c.Width, c.Height}),
              std::vector({r.left, r.top, r.width, r.height}));
    EXPECT_EQ(Utf8(c.Caption), r.caption);
    EXPECT_EQ(c.TabOrder, r.tabOrder);
    EXPECT_EQ(c.Color, plat::clNone) << "on the form's dark red";
    const plat::TFont& font = c.EffectiveFont();
    if (r.comic) {
      EXPECT_EQ(font.Name, "Comic Sans MS");
      EXPECT_EQ(font.Height, 12);
      EXPECT_TRUE(font.Bold);
      EXPECT_EQ(font.Color, plat::clWhite);
    } else {
      EXPECT_TRUE(c.ParentFont);
    }
  }
  EXPECT_EQ(f.btnKaydet->EffectiveFont().Charset, plat::TFontCharset::Turkish);
  EXPECT_EQ(f.btnKaydet->GlyphId, IDB_SAVE);
  EXPECT_EQ(f.btnKaydet->Cursor, plat::TCursor::crHandPoint);
  EXPECT_EQ(f.btnKaydet->Hint, "Verileri Kaydet");
  EXPECT_TRUE(f.btnKaydet->ShowHint);
  EXPECT_EQ(f.imgLogo->PictureId, IDB_LOGO);
  EXPECT_FALSE(f.imgLogo->Hint.empty());
  EXPECT_TRUE(f.imgLogo->ShowHint);

  std::vector<std::string> items;
  for (const auto& item : f.rgpSaatAyar->Items) items.push_back(Utf8(item));
  EXPECT_THAT(items, ElementsAre("Her saat başında söylesin", "Her yarım saatte bir söylesin",
                                 "Her 10 dk'da bir söylesin", "Her dakikada bir söylesin"));
  EXPECT_EQ(WindowShows(), kAtCreation);
}

TEST_F(SettingsWindow, ShowingLoadsEachChoiceFromItsOwnRecord) {
  // Every half hour, balloon off, speech on, start with Windows.
  StoreBytes(Saved("2", "0", "0", "1"));
  CreateWindows();
  // The opposite of the stored choices in every control, so each of the four has to be loaded for
  // the comparison below to hold.
  Choose({0, true, true, false});
  frmAyarlar->Show();
  EXPECT_TRUE(frmAyarlar->Visible());
  EXPECT_EQ(WindowShows(), (Shown{1, false, false, true}));
  // Saved() puts each value only in its own record and fills the other fields with "7" or "x". A
  // schedule taken from the wrong record would be "7" and select item 3 instead of 1. The records
  // are read in turn into the one AyarKaydi, which therefore ends as record 4.
  EXPECT_EQ(RecordBytes(AyarKaydi), Record("7", "x", "x", "1")) << "record 4 after the load";
  EXPECT_THAT(sim::Boxes(), IsEmpty());
}

struct ScheduleCase {
  // A string_view, because one case holds a NUL character that a plain C string would end at.
  std::string_view stored;
  // Compared only when error is null; the failing cases are checked against kAtCreation instead.
  int item;           // -1: none selected
  const char* error;  // the error box's text, or nullptr
};

class SettingsWindowSchedule : public SettingsTest,
                               public ::testing::WithParamInterface<ScheduleCase> {};

// The item is the stored number less one, held at the last item: "4" gives 3, and so do "5" and
// "9", while "0" gives -1, no selection.
TEST_P(SettingsWindowSchedule, StoredScheduleSelectsItsItemClamped) {
  const ScheduleCase& c = GetParam();
  StoreBytes(Saved(c.stored, "0", "1", "0"));
  CreateWindows();
  frmAyarlar->Show();
  if (c.error) {
    EXPECT_THAT(BoxTexts(), Each(std::string(c.error)));
    // Checked apart from the texts, because Each() also accepts an empty list.
    EXPECT_EQ(BoxTexts().size(), 2u) << "one for the showing, one for the activation";
    EXPECT_EQ(WindowShows(), kAtCreation) << "the load ends before any check box";
  } else {
    EXPECT_THAT(sim::Boxes(), IsEmpty());
    EXPECT_EQ(WindowShows(), (Shown{c.item, false, true, false}));
  }
}

// The cases cover no selection, the four valid schedules, numbers above them, and texts that are
// no number. The last one passes the length 1 explicitly, without which the view would be empty
// and repeat the "" case.
INSTANTIATE_TEST_SUITE_P(
    SettingsWindow, SettingsWindowSchedule,
    ::testing::Values(ScheduleCase{"0", -1, nullptr}, ScheduleCase{"1", 0, nullptr},
                      ScheduleCase{"2", 1, nullptr}, ScheduleCase{"3", 2, nullptr},
                      ScheduleCase{"4", 3, nullptr}, ScheduleCase{"5", 3, nullptr},
                      ScheduleCase{"9", 3, nullptr},
                      ScheduleCase{"", 0, "'' is not a valid integer value."},
                      ScheduleCase{"x", 0, "'x' is not a valid integer value."},
                      // Only a damaged file holds it: a NUL would cut the box's text short.
                      ScheduleCase{std::string_view("\0", 1), 0,
                                   "'#0' is not a valid integer value."}));

TEST_F(SettingsWindow, AFreshInstallShowsTheChoicesAtCreationWithoutAnError) {
  struct Case {
    const char* name;
    bool runValue;
  };
  for (const Case c : {Case{"no Run value", false}, Case{"a Run value", true}}) {
    SCOPED_TRACE(c.name);
    // The fixture is set up once for the whole test, so each turn starts over here; otherwise the
    // 40 bytes saved by the first case would be found by the second.
    Fresh();
    if (c.runValue) sim::Registry().Values[MachineRun()] = Command();
    CreateWindows();
    frmAyarlar->Show();
    EXPECT_THAT(sim::Boxes(), IsEmpty());
    EXPECT_EQ(WindowShows(), (Shown{3, true, false, c.runValue}))
        << "start with Windows shows what the registry holds";
    EXPECT_EQ(StoredBytes(), "") << "showing writes nothing";

    // Saved as shown: start with Windows is not switched on unasked.
    frmAyarlar->btnKaydet->Click();
    EXPECT_THAT(sim::Boxes(), IsEmpty());
    // Five records of 8 bytes: record 0, which holds no choice, and one record for each of the
    // four choices.
    EXPECT_EQ(StoredBytes().size(), 40u);
    // Asked with count(), since operator[] would add the missing value and spoil the check.
    EXPECT_EQ(sim::Registry().Values.count(MachineRun()), c.runValue ? 1u : 0u);
    EXPECT_EQ(sim::Registry().Values.count(UserRun()), 0u);
  }
}

// A damaged file reports each load that runs, once: the error box closing
// over the window gives the focus back to it, which is no new activation.
TEST_F(SettingsWindow, ADamagedFileReportsEachLoadOnceWithoutChainingBoxes) {
  // 8 bytes of record 0, 8 of record 1 and 4 more make 20, while record 2 would end at 24. Record
  // 1 can still be read, so schedule "2" selects item 1 before the load fails.
  StoreBytes(std::string(8, '\0') + Record("2", "", "", "") + "\1\1\1\1");  // record 2 cut short
  CreateWindows();
  app().CreateForm(frmHakkinda);
  frmAyarlar->Show();
  EXPECT_THAT(BoxTexts(), ElementsAre("Read beyond end of file.", "Read beyond end of file."));
  EXPECT_TRUE(frmAyarlar->Visible()) << "the window opens all the same";
  EXPECT_EQ(WindowShows(), (Shown{1, true, false, true})) << "set before the failure, kept";
  sim::RunPending();
  sim::Activate(frmAyarlar->Handle());  // a click into the window that has the focus
  EXPECT_EQ(sim::Boxes().size(), 2u);

  // Hiding and showing gives one more box, not two: no other window had the focus in between, so
  // only the showing loads.
  frmAyarlar->Hide();
  frmAyarlar->Show();
  EXPECT_EQ(sim::Boxes().size(), 3u) << "shown again with no other window in between";

  frmHakkinda->Show();
  EXPECT_EQ(sim::Boxes().size(), 3u);
  sim::Activate(frmAyarlar->Handle());
  EXPECT_EQ(sim::Boxes().size(), 4u) << "the focus came back from another window of the program";
}

TEST_F(SettingsWindow, FocusComingBackFromAnotherWindowReloadsAllFour) {
  StoreBytes(Saved("1", "1", "0", "1"));
  CreateWindows();
  app().CreateForm(frmHakkinda);
  frmAyarlar->Show();
  frmHakkinda->Show();
  StoreBytes(Saved("3", "0", "1", "0"));  // changed by another program meanwhile
  // Differs from the new file in all four controls, so the reload on activation must set each of
  // them.
  Choose({0, true, false, true});
  sim::Activate(frmAyarlar->Handle());
  EXPECT_EQ(WindowShows(), (Shown{2, false, true, false}));
  EXPECT_THAT(sim::Boxes(), IsEmpty());
}

TEST_F(SettingsWindow, SavingFromAnEmptyRecordGivesTheStagedRecords) {
  // Nothing loaded yet: AyarKaydi is all zero, as at process start, and the file empty.
  CreateWindows();
  // Item 2 is stored as "3", the byte 0x33 after its length byte 0x01. Each record written carries
  // the choices staged so far, so record 1 has only this field and record 4 has all four.
  Choose({2, true, false, true});
  frmAyarlar->btnKaydet->Click();
  const unsigned char expected[40] = {
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
      0x01, 0x33, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
      0x01, 0x33, 0x01, 0x31, 0x00, 0x00, 0x00, 0x00,  //
      0x01, 0x33, 0x01, 0x31, 0x01, 0x30, 0x00, 0x00,  //
      0x01, 0x33, 0x01, 0x31, 0x01, 0x30, 0x01, 0x31,  //
  };
  EXPECT_EQ(StoredBytes(), std::string(std::begin(expected), std::end(expected)));
  EXPECT_EQ(RecordBytes(AyarKaydi), Record("3", "1", "0", "1"));
  EXPECT_EQ(sim::Registry().Values[MachineRun()], Command());
  EXPECT_THAT(sim::Boxes(), IsEmpty());

  // Every field comes back from its own record.
  Choose({0, false, true, false});
  frmAyarlar->Show();
  EXPECT_EQ(WindowShows(), (Shown{2, true, false, true}));
}

TEST_F(SettingsWindow, ALaterSaveRewritesTheRecordsInPlace) {
  // The extra bytes after record 4 show that the save writes over the records without cutting or
  // rebuilding the file.
  StoreBytes(Saved("2", "0", "0", "1") + "tail");
  CreateWindows();
  frmAyarlar->Show();
  // AyarKaydi still holds record 4 of the load, "7", "x", "x", "1". The save replaces one field
  // before each write, so the fillers disappear one by one: record 1 keeps both "x" and record 2
  // only the second.
  Choose({0, true, true, false});
  frmAyarlar->btnKaydet->Click();
  const std::string after = StoredBytes();
  ASSERT_EQ(after.size(), 44u);
  EXPECT_EQ(after.substr(0, 8), std::string(8, '\xAA'));
  EXPECT_EQ(after.substr(40), "tail");
  // Record k: the new fields 1 to k, then what AyarKaydi held before (record 4 of the load).
  EXPECT_EQ(after.substr(8, 32), Record("1", "x", "x", "1") + Record("1", "1", "x", "1") +
                                     Record("1", "1", "1", "1") + Record("1", "1", "1", "0"));
  EXPECT_EQ(sim::Registry().Values.count(MachineRun()), 0u);
}

TEST_F(SettingsWindow, NoScheduleSelectedLeavesRecord1AsItWas) {
  const std::string stored = Saved("0", "0", "0", "0");
  StoreBytes(stored);
  CreateWindows();
  frmAyarlar->Show();
  ASSERT_EQ(frmAyarlar->rgpSaatAyar->ItemIndex(), -1);
  frmAyarlar->btnKaydet->Click();
  EXPECT_EQ(StoredBytes().substr(0, 16), stored.substr(0, 16));
  // The schedule field is not staged without a selection, so the "7" left from loading record 4 is
  // written along with the balloon's "0".
  EXPECT_EQ(StoredBytes().substr(16, 8), Record("7", "0", "x", "0"));
  EXPECT_FALSE(frmAyarlar->Visible());
}

TEST_F(SettingsWindow, AFailedWriteEndsTheSaveAndKeepsTheWindowOpen) {
  struct Case {
    const char* name;
    // With "0" no schedule is selected and record 1 is skipped, which makes record 2 the first
    // write and the one that fails.
    const char* stored;  // SaatAyar in the file: "0" leaves record 1 out of the save
    int code;
    const char* box;
  };
  const Case cases[] = {
      {"access denied at record 1", "2", 5, "File access denied."},
      {"disk full at record 2", "0", 101, "Disk full."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    const std::string stored = Saved(c.stored, "1", "1", "0");
    StoreBytes(stored);
    CreateWindows();
    frmAyarlar->Show();
    // Keeps the item the load selected, as it decides which record is written first, and turns
    // every check box over.
    Choose({frmAyarlar->rgpSaatAyar->ItemIndex(), false, false, true});
    sim::FailFileOp(sim::FileOp::Write, c.code);
    frmAyarlar->btnKaydet->Click();
    EXPECT_THAT(BoxTexts(), ElementsAre(c.box));
    EXPECT_EQ(StoredBytes(), stored);
    EXPECT_TRUE(frmAyarlar->Visible());
    EXPECT_FALSE(frmAyarlar->chkTrayBalon->Checked()) << "the user's choices stay";
    // The Run value is wanted here, as start with Windows is checked, so an empty registry shows
    // that the save stopped before reaching it.
    EXPECT_THAT(sim::Registry().Values, IsEmpty()) << "the registry is not touched";
  }
}

TEST_F(SettingsWindow, ADiskFillingUpMidSaveKeepsTheRecordsWrittenBeforeIt) {
  CreateWindows();
  frmAyarlar->Show();
  Choose({1, false, true, true});
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  // Only the soft limit is lowered, so the process may raise it again. Records 1 and 2 end at byte
  // 24; record 3 would need 32.
  small.rlim_cur = 28;  // room for records 1 and 2 and half of record 3
  // Ignored before the limit is set, because the signal's default action ends the process; once
  // ignored, the write fails with an error instead.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  frmAyarlar->btnKaydet->Click();
  // The limit holds for the whole process, so it is lifted right after the click, before anything
  // else writes a file.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_THAT(BoxTexts(), ElementsAre("Disk full."));
  // Record 1 carries "1", "0", "0" from the load of the empty file behind the new schedule "2";
  // record 2 then has the balloon switched off.
  EXPECT_EQ(StoredBytes().substr(8, 16), Record("2", "1", "0", "0") + Record("2", "0", "0", "0"));
  EXPECT_TRUE(frmAyarlar->Visible());
  EXPECT_THAT(sim::Registry().Values, IsEmpty());
}

TEST_F(SettingsWindow, TheCloseButtonSavesNothing) {
  const std::string stored = Saved("2", "0", "0", "1");
  StoreBytes(stored);
  sim::Registry().Values[MachineRun()] = Command();
  CreateWindows();
  frmAyarlar->Show();
  Choose({0, true, true, false});
  frmAyarlar->Close();
  EXPECT_FALSE(frmAyarlar->Visible());
  EXPECT_EQ(StoredBytes(), stored);
  // The box was unchecked, yet the Run value stays: the registry follows a save, not the check
  // box.
  EXPECT_EQ(sim::Registry().Values[MachineRun()], Command());
  EXPECT_EQ(WindowShows(), (Shown{0, true, true, false})) << "until the next load";
}

TEST_F(SettingsWindow, EnterSavesAsKaydetDoesAndEscClosesAsTheCloseButtonDoes) {
  const std::string stored = Saved("2", "0", "0", "1");
  struct Case {
    const char* name;
    int key;
    std::string records;  // records 1 to 4 afterwards
    // Used only as a flag: null means the value is gone, anything else that it is still there.
    const char* run;      // the Run value afterwards
  };
  const Case cases[] = {
      {"Enter", plat::VK_RETURN_,
       Record("1", "x", "x", "1") + Record("1", "1", "x", "1") + Record("1", "1", "1", "1") +
           Record("1", "1", "1", "0"),
       nullptr},
      {"Esc", plat::VK_ESCAPE_, stored.substr(8), "kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    StoreBytes(stored);
    sim::Registry().Values[MachineRun()] = Command();
    CreateWindows();
    frmAyarlar->Show();
    // With a button focused, Enter would click that button, and the test would not show that the
    // window itself takes the key.
    ASSERT_EQ(sim::FocusedControl(), frmAyarlar->rgpSaatAyar->Handle()) << "not on a button";
    Choose({0, true, true, false});
    sim::PressDialogKey(c.key);
    EXPECT_FALSE(frmAyarlar->Visible());
    EXPECT_EQ(StoredBytes().substr(8), c.records);
    EXPECT_EQ(sim::Registry().Values.count(MachineRun()), c.run ? 1u : 0u);
    EXPECT_THAT(sim::Boxes(), IsEmpty());
  }
}

// ---- The clock's reload ---------------------------------------------------

TEST_F(SettingsWindow, TheClocksReloadReplacesUnsavedChoicesButStartWithWindows) {
  StoreBytes(Saved("2", "0", "1", "1"));
  CreateWindows();
  frmAyarlar->Show();
  Choose({3, true, false, false});
  frmAna->AyarlariYukle();
  // The last box keeps the unsaved false although the file says "1": this reload stops after
  // record 3, which is also what AyarKaydi is left holding.
  EXPECT_EQ(WindowShows(), (Shown{1, false, true, false}));
  EXPECT_EQ(RecordBytes(AyarKaydi), Record("7", "x", "1", "x")) << "record 3";

  // Hidden as well.
  frmAyarlar->Close();
  // The last box is now true, where the first round had false, so the two rounds together show
  // that it is left alone and not set to a fixed value.
  Choose({0, true, false, true});
  frmAna->AyarlariYukle();
  EXPECT_EQ(WindowShows(), (Shown{1, false, true, true}));
}

TEST_F(SettingsWindow, TheClockReloadsAtTheFullMinute) {
  StoreBytes(Saved("1", "0", "1", "0"));  // hourly: nothing is announced at 14:20
  Start();
  sim::Advance(3600);  // the clock's first tick: 14:19:58
  frmAyarlar->Show();
  Choose({3, true, false, true});
  // 14:19:59, one second short of the full minute: the unsaved choices must still be there.
  sim::Advance(1000);
  EXPECT_EQ(WindowShows(), (Shown{3, true, false, true}));
  sim::Advance(1000);  // 14:20:00
  // Stored "1" selects item 0. Start with Windows stays checked against the file's "0", as this
  // reload does not touch it.
  EXPECT_EQ(WindowShows(), (Shown{0, false, true, true}));
  EXPECT_THAT(sim::Boxes(), IsEmpty());
}

TEST_F(SettingsWindow, AReloadFailsAtItsFirstFailure) {
  struct Case {
    const char* name;
    std::string file;
    // What was set before the failure stays set: in the first case record 1 has already selected
    // item 0, in the second the schedule itself fails and item 2 remains.
    Shown shown;
  };
  const Case cases[] = {
      {"record 2 cut short",
       std::string(8, '\0') + Record("1", "", "", "") + "\1",
       {0, true, true, true}},
      {"schedule not a number", Saved("x", "0", "0", "0"), {2, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    StoreBytes(c.file);
    CreateWindows();
    Choose({2, true, true, true});
    // Called directly, the reload passes its failure on to the caller and does not report it in a
    // box as showing the window does.
    EXPECT_THROW(frmAna->AyarlariYukle(), plat::Exception);
    EXPECT_EQ(WindowShows(), c.shown);
  }
}

TEST_F(SettingsWindow, AReloadOfAFileNeverSavedIntoTakesTheChoicesAtCreation) {
  CreateWindows();
  Choose({0, false, true, true});
  frmAna->AyarlariYukle();
  // The first three go back to the choices at creation, while start with Windows keeps the true
  // chosen above.
  EXPECT_EQ(WindowShows(), (Shown{3, true, false, true}));
  // The record is filled to match, item 3 as "4", though nothing was read, so a later save starts
  // from valid fields; the file itself stays empty.
  EXPECT_EQ(RecordBytes(AyarKaydi), Record("4", "1", "0", "0"));
  EXPECT_EQ(StoredBytes(), "");
}

}  // namespace
