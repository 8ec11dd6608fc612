// The window of the INI file's settings: opened once from the tray menu, it
// shows what is in effect; "Kaydet" writes the file and takes effect at
// once; a file that cannot be written changes nothing. Every control can
// be reached from the keyboard and is named by its caption or its label.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "app/Torvi.h"
#include "platform/backend.h"
#include "platform/profile.h"
#include "platform/sim/sim.h"
#include "platform/text.h"
#include "program_fixture.h"
#include "settings/KayitPenceresi.h"
#include "settings/SesPenceresi.h"
#include "settings/SessizlikPenceresi.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kMenuQuietWindow = 7;

// Whether the control is of one of the classes.
template <class... C>
bool Is(const plat::TControl* c) {
  return (... || (dynamic_cast<const C*>(c) != nullptr));
}

class QuietWindow : public ProgramTest {
 protected:
  void Ini(std::string_view lines) const { WriteFile(dir() / "Belmora Razi.ini", lines); }
  std::optional<std::string> Stored(const char* key) const {
    return plat::ReadProfileString(EkAyarDosyasi(), "Sessizlik", key);
  }
  static void Save() { frmSessizlik->btnKaydet->Click(); }
};

TEST_F(QuietWindow, OpensOnceFromTheTrayMenuWithTheFilesSettings) {
  Ini("[Sessizlik]\r\nSessizSaatler=1\r\nBaslangic=23:30\r\nBitis=06:15\r\nGunler=HaftaIci\r\n"
      "MesgulkenSessiz=0\r\n");
  Start();
  sim::Advance(2600);
  ChooseFromTrayMenu(kMenuQuietWindow);
  ASSERT_TRUE(frmSessizlik->Visible());
  EXPECT_EQ(plat::Utf8(frmSessizlik->Caption), "Sessizlik...");
  EXPECT_TRUE(frmSessizlik->chkSessizSaatler->Checked());
  EXPECT_EQ(plat::Utf8(frmSessizlik->cmbBaslangic->Items[frmSessizlik->cmbBaslangic->ItemIndex()]),
            "23:30");
  EXPECT_EQ(plat::Utf8(frmSessizlik->cmbBitis->Items[frmSessizlik->cmbBitis->ItemIndex()]),
            "06:15");
  EXPECT_EQ(frmSessizlik->rgpGunler->ItemIndex(), 1);
  EXPECT_FALSE(frmSessizlik->chkSessizkenBalon->Checked());
  EXPECT_FALSE(frmSessizlik->chkMesgulkenSessiz->Checked());
  EXPECT_FALSE(frmSessizlik->chkYokkenSessiz->Checked());
  auto windowsLikeIt = [] {
    const auto all = sim::Windows();
    return std::count_if(all.begin(), all.end(),
                         [](auto& w) { return w.Kind == "form" && w.Text == "Sessizlik..."; });
  };
  EXPECT_EQ(windowsLikeIt(), 1);
  ChooseFromTrayMenu(kMenuQuietWindow);
  EXPECT_EQ(windowsLikeIt(), 1);
  EXPECT_EQ(sim::ForegroundWindow(), frmSessizlik->Handle());
}

TEST_F(QuietWindow, KaydetWritesTheFileAndQuietHoursIncludingNowHoldAtTheNextMinute) {
  Store("4", "1", "0");
  const std::string stored = StoredBytes();
  Start(At(14, 19, 30));
  RunTo(At(14, 20, 40));
  ChooseFromTrayMenu(kMenuQuietWindow);
  frmSessizlik->chkSessizSaatler->SetChecked(true);
  frmSessizlik->cmbBaslangic->SetItemIndex(14 * 12);  // 14:00
  frmSessizlik->cmbBitis->SetItemIndex(15 * 12);      // 15:00
  const auto sounds = sim::Sounds().size();
  Save();
  EXPECT_FALSE(frmSessizlik->Visible());
  EXPECT_EQ(Stored("SessizSaatler"), "1");
  EXPECT_EQ(Stored("Baslangic"), "14:00");
  EXPECT_EQ(Stored("Bitis"), "15:00");
  EXPECT_EQ(Stored("Gunler"), "HerGun");
  EXPECT_EQ(Stored("MesgulkenSessiz"), "1");
  EXPECT_EQ(plat::Utf8(frmAna->SessizlikSonu1->Caption), "15:00'e Kadar");
  RunTo(At(14, 22, 30));
  EXPECT_EQ(sim::Sounds().size(), sounds);
  RunTo(At(15, 0, 30));
  EXPECT_THAT(SpokenMinutes(sounds), ElementsAre("15:00"));
  EXPECT_EQ(StoredBytes(), stored);
}

TEST_F(QuietWindow, AFileThatCannotBeWrittenKeepsTheWindowOpenAndChangesNothing) {
  Start();
  sim::Advance(2600);
  ChooseFromTrayMenu(kMenuQuietWindow);
  frmSessizlik->chkSessizSaatler->SetChecked(true);
  sim::FailFileOp(sim::FileOp::Replace, 5);
  Save();
  EXPECT_TRUE(frmSessizlik->Visible());
  EXPECT_TRUE(frmSessizlik->chkSessizSaatler->Checked());
  EXPECT_FALSE(frmAna->EkAyarlar.SessizSaatler);
  EXPECT_THAT(BoxTexts(), ElementsAre("File access denied."));
  EXPECT_FALSE(std::filesystem::exists(dir() / "Belmora Razi.ini"));
}

// Letters after "&" in a caption, lower-cased.
std::string AccessKeys(const std::string& caption) {
  std::string keys;
  for (std::size_t i = 0; i + 1 < caption.size(); ++i)
    if (caption[i] == '&') keys += static_cast<char>(std::tolower(caption[i + 1]));
  return keys;
}

// The windows the program added beyond the specified ones, each made when
// first asked for.
std::vector<const plat::TForm*> AddedWindows() {
  frmAna->SessizlikPenceresi();
  frmAna->SesPenceresi();
  return {frmSessizlik, frmSes, frmKayit};
}

TEST_F(QuietWindow, EveryControlOfTheAddedWindowsIsReachedByTabAndNamedWithAUniqueAccessKey) {
  Start();
  for (const plat::TForm* form : AddedWindows()) {
    SCOPED_TRACE(form->Name);
    std::set<int> orders;
    std::string keys;
    const auto& controls = form->Controls();
    int last = -1;
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const plat::TControl* c = controls[i];
      SCOPED_TRACE(c->Name);
      EXPECT_GT(c->TabOrder, last) << "created in tab order";
      last = c->TabOrder;
      EXPECT_TRUE(orders.insert(c->TabOrder).second);
      if (const auto* group = dynamic_cast<const plat::TRadioGroup*>(c)) {
        for (const auto& item : group->Items) keys += AccessKeys(item);
      } else if (Is<plat::TComboBox, plat::TTrackBar, plat::THotKeyEdit, plat::TEdit, plat::TMemo>(
                     c)) {
        // A box has no caption: the label just before it names it.
        ASSERT_GT(i, 0u);
        const auto* label = dynamic_cast<const plat::TLabel*>(controls[i - 1]);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->ShowAccelChar);
      } else if (Is<plat::TProgressBar>(c)) {
        // A meter takes no focus: the label just before it names it for a screen reader.
        ASSERT_GT(i, 0u);
        EXPECT_NE(dynamic_cast<const plat::TLabel*>(controls[i - 1]), nullptr);
      } else if (const auto* label = dynamic_cast<const plat::TLabel*>(c);
                 label && !label->ShowAccelChar) {
        // Information, not a name: it takes no focus and names nothing.
      } else {
        EXPECT_EQ(AccessKeys(c->Caption).size(), 1u) << c->Caption;
        keys += AccessKeys(c->Caption);
      }
    }
    EXPECT_EQ(std::set<char>(keys.begin(), keys.end()).size(), keys.size()) << keys;
  }
}

}  // namespace
