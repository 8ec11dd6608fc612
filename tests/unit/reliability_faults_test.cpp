// The clock when its surroundings fail: a full disk during a save, a
// settings file that goes away, turns into a folder, becomes read-only or is
// locked by another program, a registry that refuses, no sound device, a
// shell that refuses everything, a clock set back or forward, and a resume
// after sleep. Each case checks what the user sees and what is kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "about/Hakkinda.h"
#include "app/Torvi.h"
#include "app/Torvi_state.h"
#include "platform/application.h"
#include "platform/shell.h"
#include "program_fixture.h"
#include "seconds_seen.h"
#include "settings/Ayarlar.h"
#include "settings/Ayarlar_ini.h"
#include "tests/support/spoken_time.h"

namespace {

using plat::TDateTime;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr const char* kRunKey = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kUserRunKey = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The user's choices in the settings window, and the field values they stand for.
struct Choices {
  int schedule;  // item index
  bool balloon, silent, autostart;
  std::string Fields() const {
    return {static_cast<char>('1' + schedule), balloon ? '1' : '0', silent ? '1' : '0',
            autostart ? '1' : '0'};
  }
};

class Faults : public ProgramTest {
 protected:
  void TearDown() override {
    std::error_code ec;
    std::filesystem::permissions(SettingsPath(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    ProgramTest::TearDown();
  }

  // Record k of a save as it reaches the file: fields 1 to k new, the rest as
  // `before` had them. One character a field: "4100" is every minute, balloon
  // on, speech on, not with Windows.
  static std::string Staged(std::string_view fields, std::string_view before, int k) {
    std::string r;
    for (int f = 0; f < 4; ++f) r += Field((f < k ? fields : before).substr(f, 1));
    return r;
  }

  // The start-up routine, then the splash runs out: the clock is in the tray.
  void StartInTray(TDateTime wall = At(14, 19, 55)) {
    Start(wall);
    sim::Advance(2500);
  }

  static void OpenSettings(const Choices& c) {
    frmAna->Ayarlar1->Click();
    frmAyarlar->rgpSaatAyar->SetItemIndex(c.schedule);
    frmAyarlar->chkTrayBalon->SetChecked(c.balloon);
    frmAyarlar->chkKonusarak->SetChecked(c.silent);
    frmAyarlar->chkOtomatik->SetChecked(c.autostart);
  }
  static Choices Shown() {
    return {frmAyarlar->rgpSaatAyar->ItemIndex(), frmAyarlar->chkTrayBalon->Checked(),
            frmAyarlar->chkKonusarak->Checked(), frmAyarlar->chkOtomatik->Checked()};
  }

  // The time in each balloon shown since `from`, as hh:mm:ss.
  static std::vector<std::string> BalloonTimes(std::size_t from = 0) {
    std::vector<std::string> times;
    const auto& calls = sim::Shell().Calls;
    for (std::size_t i = from; i < calls.size(); ++i) {
      if (calls[i].Message != plat::NIM_MODIFY_ ||
          calls[i].Record.size() != sizeof(plat::NotifyIconDataV2))
        continue;
      plat::NotifyIconDataV2 data;
      std::memcpy(&data, calls[i].Record.data(), sizeof data);
      if (!(data.uFlags & plat::NIF_INFO_)) continue;
      const std::string text = FieldText(data.szInfo);  // "<<date>> <<hh:mm:ss>>"
      times.push_back(text.substr(text.size() - 10, 8));
    }
    return times;
  }
  static std::vector<std::string> Minutes(TDateTime first, int count, const char* format) {
    std::vector<std::string> all;
    // A tenth of a second into each minute, clear of any rounding.
    for (int m = 0; m < count; ++m)
      all.push_back(plat::FormatDateTime(format, first + (m * 60 + 0.1) / 86400));
    return all;
  }
};

// ---- A full disk ----------------------------------------------------------

// The file may grow no further than `limit` bytes while it lives, as on a
// disk with that much room left; writes beyond fail as a full disk does.
class DiskRoom {
 public:
  explicit DiskRoom(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit room = saved_;
    room.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &room);
  }
  ~DiskRoom() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldSignal_);
  }
  DiskRoom(const DiskRoom&) = delete;
  DiskRoom& operator=(const DiskRoom&) = delete;

 private:
  rlimit saved_{};
  void (*oldSignal_)(int) = SIG_DFL;
};

struct DiskFullCase {
  const char* name;
  std::size_t room;       // bytes the file may reach
  const char* box;        // what the user is told
  int recordsKept;        // records of this save in the file afterwards
  std::size_t partBytes;  // bytes of the failing record that reached the disk
};

class DiskFull : public Faults, public ::testing::WithParamInterface<DiskFullCase> {};

TEST_P(DiskFull, DuringTheFirstSaveKeepsWhatWasWrittenAndTheWindowWithTheChoices) {
  const auto& c = GetParam();
  StartInTray();
  RunTo(At(14, 20, 10));
  const Choices chosen{1, false, true, true};
  OpenSettings(chosen);
  const std::size_t boxes = sim::Boxes().size();
  {
    const DiskRoom room(c.room);
    frmAyarlar->btnKaydet->Click();
  }
  EXPECT_THAT(BoxTexts(boxes), ElementsAre(c.box));
  EXPECT_TRUE(frmAyarlar->Visible()) << "the window stays open";
  const Choices shown = Shown();
  EXPECT_EQ(shown.Fields(), chosen.Fields()) << "with the user's choices";
  EXPECT_FALSE(sim::Registry().Values.count(std::string(kRunKey) + "|" + ProgramAdi))
      << "start with Windows is not applied before the file is saved";

  // An empty file, so the save began from the window's choices at creation.
  const std::string fields = chosen.Fields();
  std::string expected = c.recordsKept || c.partBytes ? std::string(8, '\0') : "";
  for (int k = 1; k <= c.recordsKept; ++k) expected += Staged(fields, "4100", k);
  expected += Staged(fields, "4100", c.recordsKept + 1).substr(0, c.partBytes);
  EXPECT_EQ(StoredBytes(), expected);

  // Room again: the same save goes through.
  frmAyarlar->btnKaydet->Click();
  EXPECT_EQ(sim::Boxes().size(), boxes + 1);
  EXPECT_FALSE(frmAyarlar->Visible());
  EXPECT_EQ(StoredBytes().size(), 40u);
  EXPECT_EQ(StoredBytes().substr(32), Staged(fields, fields, 4));
  EXPECT_TRUE(sim::Registry().Values.count(std::string(kRunKey) + "|" + ProgramAdi));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DiskFull,
    ::testing::Values(DiskFullCase{"NothingWritten", 8, "I/O error 112.", 0, 0},
                      DiskFullCase{"FullAtRecord3", 24, "I/O error 112.", 2, 0},
                      DiskFullCase{"FullInsideRecord3", 28, "Disk full.", 2, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The settings file while the clock runs --------------------------------

// What another program or the user does to the file while the clock holds it open.
struct FileFateCase {
  const char* name;
  void (*fate)(const std::filesystem::path&);
};

class FileFate : public Faults, public ::testing::WithParamInterface<FileFateCase> {};

// The clock reads and writes through the handle it opened at start, as on
// Windows, where a file held open without delete sharing cannot even be
// deleted or replaced: it goes on with the settings it holds, saves without
// an error, and tells the user nothing.
TEST_P(FileFate, WhileTheClockRunsChangesNothingTheUserSees) {
  Store("3", "1", "0", "0");  // every ten minutes
  StartInTray();
  RunTo(At(14, 20, 30));
  GetParam().fate(SettingsPath());

  OpenSettings({3, true, false, false});  // every minute from now
  frmAyarlar->btnKaydet->Click();
  EXPECT_FALSE(frmAyarlar->Visible());
  const std::size_t calls = sim::Shell().Calls.size(), sounds = sim::Sounds().size();
  RunTo(At(14, 23, 30));
  EXPECT_THAT(BalloonTimes(calls), ElementsAre("14:21:00", "14:22:00", "14:23:00"));
  EXPECT_THAT(SpokenMinutes(sounds), ElementsAre("14:21", "14:22", "14:23"));
  frmAna->Ayarlar1->Click();
  EXPECT_EQ(Shown().Fields(), "4100") << "the window loads what was saved";
  EXPECT_THAT(sim::Boxes(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FileFate,
    ::testing::Values(FileFateCase{"Deleted",
                                   [](const auto& path) { std::filesystem::remove(path); }},
                      FileFateCase{"ReplacedByAFolder",
                                   [](const auto& path) {
                                     std::filesystem::remove(path);
                                     std::filesystem::create_directory(path);
                                   }},
                      FileFateCase{"MadeReadOnly",
                                   [](const auto& path) {
                                     std::filesystem::permissions(
                                         path, std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::group_read |
                                                   std::filesystem::perms::others_read);
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Faults, AFileLockedByAnotherProgramSilencesTheScheduleUntilItIsFreeAndKeepsTheChoices) {
  constexpr int kLockViolation = 33;
  Store("4", "1", "0", "0");
  StartInTray();
  RunTo(At(14, 20, 30));
  // The other program holds a lock over the records for the next three whole minutes.
  sim::FailFileOp(sim::FileOp::Read, kLockViolation, 3);
  const std::size_t calls = sim::Shell().Calls.size(), sounds = sim::Sounds().size();
  RunTo(At(14, 23, 30));
  EXPECT_THAT(BoxTexts(), ElementsAre("I/O error 33.", "I/O error 33.", "I/O error 33."));
  EXPECT_THAT(BalloonTimes(calls), IsEmpty()) << "an unreadable file ends each tick early";
  EXPECT_THAT(SpokenMinutes(sounds), IsEmpty());
  RunTo(At(14, 24, 30));
  EXPECT_THAT(BalloonTimes(calls), ElementsAre("14:24:00"));

  // A save while locked fails at its first record; the window keeps the choices.
  const Choices chosen{0, false, false, false};
  OpenSettings(chosen);
  sim::FailFileOp(sim::FileOp::Write, kLockViolation);
  const std::size_t boxes = sim::Boxes().size();
  frmAyarlar->btnKaydet->Click();
  EXPECT_THAT(BoxTexts(boxes), ElementsAre("I/O error 33."));
  EXPECT_TRUE(frmAyarlar->Visible());
  EXPECT_EQ(Shown().Fields(), chosen.Fields());
  EXPECT_EQ(StoredBytes().substr(8, 8), Staged("4100", "4100", 4)) << "the file is as it was";
}

// ---- The settings file at start ---------------------------------------------

TEST_F(Faults, AFolderWhereTheFileShouldBeSendsTheSettingsToTheUsersFolder) {
  std::filesystem::create_directory(SettingsPath());
  sim::SetAppDataDir((dir() / "AppData").string());
  StartInTray();
  const auto moved = dir() / "AppData" / AyarKlasoruAdi / AyarDosyaAdi;
  ASSERT_TRUE(std::filesystem::is_regular_file(moved));
  EXPECT_EQ(std::filesystem::file_size(moved), 0u);

  OpenSettings({2, true, false, false});
  EXPECT_THAT(sim::Boxes(), IsEmpty());
  frmAyarlar->btnKaydet->Click();
  EXPECT_EQ(FileBytes(moved).size(), 40u);
  EXPECT_TRUE(std::filesystem::is_directory(SettingsPath())) << "the folder is left alone";
  RunTo(At(14, 30, 30));
  // Every minute until the save, every ten minutes after it.
  EXPECT_THAT(BalloonTimes(), ElementsAre("14:20:00", "14:30:00"));
  EXPECT_THAT(sim::Boxes(), IsEmpty());
}

// A settings file beside the executable that may be read but not written,
// as Windows refuses it: the file's read-only attribute, a write-protected
// stick or card.
struct UnwritableCase {
  const char* name;
  void (*make)(const std::filesystem::path& file);
};

class UnwritableFile : public Faults, public ::testing::WithParamInterface<UnwritableCase> {};

// The user's choices in it are what the clock does and the window shows; the
// first save goes to the user's folder and the file stays as it was.
TEST_P(UnwritableFile, KeepsTheUsersChoicesAndTheFirstSaveGoesToTheUsersFolder) {
  Store("1", "0", "1", "0");  // every hour, no balloon, silent
  const std::string before = StoredBytes();
  sim::SetAppDataDir((dir() / "AppData").string());
  GetParam().make(SettingsPath());
  StartInTray();
  RunTo(At(14, 30, 30));
  EXPECT_THAT(BalloonTimes(), IsEmpty());
  EXPECT_THAT(SpokenMinutes(), IsEmpty());
  frmAna->Ayarlar1->Click();
  EXPECT_EQ(Shown().Fields(), "1010");

  OpenSettings({2, true, false, false});  // every ten minutes, balloon, voice
  frmAyarlar->btnKaydet->Click();
  EXPECT_THAT(sim::Boxes(), IsEmpty());
  EXPECT_FALSE(frmAyarlar->Visible());
  EXPECT_EQ(StoredBytes(), before);
  std::string saved(8, '\0');
  for (int k = 1; k <= 4; ++k) saved += Staged("3100", "1010", k);
  EXPECT_EQ(FileBytes(dir() / "AppData" / AyarKlasoruAdi / AyarDosyaAdi), saved);
  EXPECT_EQ(AyarKlasoru(), (dir() / "AppData").string() + "\\" + AyarKlasoruAdi);
  RunTo(At(14, 40, 30));
  EXPECT_THAT(BalloonTimes(), ElementsAre("14:40:00"));
  EXPECT_THAT(SpokenMinutes(), ElementsAre("14:40"));
  EXPECT_THAT(sim::Boxes(), IsEmpty());
}

// The quiet settings, saved first, take the user's choices along to the
// user's folder, where both files live from then on.
TEST_P(UnwritableFile, TheLaterSettingsFileGoesToTheUsersFolderToo) {
  Store("1", "0", "1", "0");
  const std::string before = StoredBytes();
  sim::SetAppDataDir((dir() / "AppData").string());
  GetParam().make(SettingsPath());
  StartInTray();
  TEkAyarlar ayarlar = frmAna->EkAyarlar;
  ayarlar.SessizSaatler = true;
  EkAyarlariYaz(ayarlar);
  EXPECT_THAT(sim::Boxes(), IsEmpty());
  const auto users = dir() / "AppData" / AyarKlasoruAdi;
  EXPECT_TRUE(std::filesystem::exists(users / EkAyarDosyaAdi));
  EXPECT_FALSE(std::filesystem::exists(dir() / EkAyarDosyaAdi));
  EXPECT_EQ(FileBytes(users / AyarDosyaAdi), before) << "the choices read so far, copied";
  EXPECT_EQ(StoredBytes(), before);
}

INSTANTIATE_TEST_SUITE_P(Faults, UnwritableFile,
                         ::testing::Values(UnwritableCase{"ReadOnly",
                                                          [](const auto& file) {
                                                            sim::FileSystem().ReadOnly.insert(
                                                                file.string());
                                                          }},
                                           UnwritableCase{"WriteProtectedMedium",
                                                          [](const auto& file) {
                                                            sim::FileSystem().WriteProtected.insert(
                                                                file.parent_path().string());
                                                          }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program holds the file shut through both opens at start: the
// first whole minute says so, once, and exit still ends.
TEST_F(Faults, AFileHeldShutThroughTheStartIsReportedOnceAndExitStillEnds) {
  Store("4", "1", "0", "0");
  const std::string before = StoredBytes();
  sim::FileSystem().HeldShut.insert(SettingsPath().string());
  StartInTray();
  RunTo(At(14, 23, 30));
  EXPECT_THAT(BoxTexts(), ElementsAre("I/O error 103."));
  EXPECT_THAT(BalloonTimes(), IsEmpty());
  EXPECT_THAT(SpokenMinutes(), IsEmpty());

  frmAna->k2->Click();
  EXPECT_THAT(BoxTexts(), ElementsAre("I/O error 103.", "I/O error 103."));
  EXPECT_TRUE(app().Terminated()) << "the program ends";
  EXPECT_EQ(TrayIcon(), nullptr);
  EXPECT_EQ(StoredBytes(), before);
}

// Let go of, the file opens at the next whole minute, with nothing more said.
TEST_F(Faults, AFileHeldShutAtStartOpensTheFirstWholeMinuteItIsFree) {
  Store("4", "1", "0", "0");
  sim::FileSystem().HeldShut.insert(SettingsPath().string());
  StartInTray();
  RunTo(At(14, 21, 30));
  sim::FileSystem().HeldShut.clear();
  RunTo(At(14, 23, 30));
  EXPECT_THAT(BalloonTimes(), ElementsAre("14:22:00", "14:23:00"));
  EXPECT_THAT(SpokenMinutes(), ElementsAre("14:22", "14:23"));
  EXPECT_THAT(BoxTexts(), ElementsAre("I/O error 103."));
  EXPECT_EQ(StoredBytes().size(), 40u) << "opened, not created anew";
}

// Exit chosen while an error box is open: the box's own loop runs on until it
// is closed, and nothing of the ending program may tick in it.
TEST_F(Faults, ExitWhileAnErrorBoxIsOpenLeavesNoFurtherBox) {
  Store("x", "1", "0", "0");  // a schedule that is no number
  bool exited = false;
  sim::SetBoxResponder([&](const sim::Box&) {
    if (!std::exchange(exited, true)) frmAna->k2->Click();
    return sim::Answer{1, 3 * 60000};
  });
  StartInTray();
  RunTo(At(14, 24, 30));
  EXPECT_THAT(BoxTexts(), ElementsAre("'x' is not a valid integer value."));
  EXPECT_TRUE(app().Terminated());
  EXPECT_THAT(SpokenMinutes(), IsEmpty());
}

// ---- The registry -------------------------------------------------------------

struct RegistryCase {
  const char* name;
  std::vector<std::string> denied;  // keys that may only be read
  bool autostart;                   // the user's choice
  bool machineValueBefore;          // the machine-wide value is there already
  std::vector<std::string> boxes;
  bool machineValueAfter, userValueAfter;
};

class RegistryDenied : public Faults, public ::testing::WithParamInterface<RegistryCase> {};

TEST_P(RegistryDenied, TheFileIsSavedAndTheWindowClosesWhateverTheRegistrySays) {
  const auto& c = GetParam();
  for (const auto& key : c.denied) sim::Registry().WriteDenied.insert(key);
  const std::string machine = std::string(kRunKey) + "|" + ProgramAdi;
  const std::string user = std::string(kUserRunKey) + "|" + ProgramAdi;
  if (c.machineValueBefore) sim::Registry().Values[machine] = "\"C:\\old\\Torvi_Saat.exe\"";
  Store("4", "1", "0", "0");
  StartInTray();
  OpenSettings({3, true, false, c.autostart});
  frmAyarlar->btnKaydet->Click();
  EXPECT_THAT(BoxTexts(), ElementsAreArray(c.boxes));
  EXPECT_FALSE(frmAyarlar->Visible());
  EXPECT_EQ(StoredBytes().substr(32), Staged(c.autostart ? "4101" : "4100", "4100", 4));
  EXPECT_EQ(sim::Registry().Values.count(machine) == 1, c.machineValueAfter);
  EXPECT_EQ(sim::Registry().Values.count(user) == 1, c.userValueAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RegistryDenied,
    ::testing::Values(RegistryCase{"MachineKeyDenied", {kRunKey}, true, false, {}, false, true},
                      RegistryCase{"BothKeysDenied",
                                   {kRunKey, kUserRunKey},
                                   true,
                                   false,
                                   {"Failed to set data for 'BeLMoRa RazI 1.0'"},
                                   false,
                                   false},
                      RegistryCase{"MachineValueCannotBeRemoved",
                                   {kRunKey},
                                   false,
                                   true,
                                   {"Failed to delete data for 'BeLMoRa RazI 1.0'"},
                                   true,
                                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Sound and shell ------------------------------------------------------------

TEST_F(Faults, WithoutASoundDeviceTheClockStillRunsItsAnnouncementsThrough) {
  sim::SetSoundDevice(false);
  Store("4", "1", "0", "0");
  StartInTray();
  RunTo(At(14, 22, 30));
  EXPECT_THAT(BalloonTimes(), ElementsAre("14:20:00", "14:21:00", "14:22:00"));
  EXPECT_TRUE(std::none_of(sim::Sounds().begin(), sim::Sounds().end(), [](const sim::SoundCall& c) {
    return c.Heard;
  })) << "nothing is heard";
  // Each speech goes through its steps in their time, to its closing clip,
  // as with a device: nobody hears it, nobody is told.
  EXPECT_THAT(SpokenMinutes(), ElementsAre("14:20", "14:21", "14:22"));
  EXPECT_THAT(Clips(), ElementsAre("#100", "#10", "#4", "#20", "#501", "#100", "#10", "#4", "#20",
                                   "#1", "#501", "#100", "#10", "#4", "#20", "#2", "#501"));
  EXPECT_FALSE(frmAna->tmrSaatOku->Enabled()) << "the last speech ran to its end";
  EXPECT_EQ(BalloonIcon(), nullptr) << "which takes the balloon's icon away";
  EXPECT_THAT(sim::Boxes(), IsEmpty());
}

TEST_F(Faults, AShellThatRefusesEveryCallLeavesTheVoiceAndTheIconComesWhenTheShellDoes) {
  sim::Shell().RefuseAll = true;
  Store("4", "1", "0", "0");
  StartInTray();
  RunTo(At(14, 22, 30));
  EXPECT_EQ(TrayIcon(), nullptr);
  EXPECT_FALSE(frmAna->Visible()) << "the splash ends all the same";
  EXPECT_THAT(SpokenMinutes(), ElementsAre("14:20", "14:21", "14:22"));
  EXPECT_THAT(sim::Boxes(), IsEmpty());

  sim::Shell().RefuseAll = false;
  sim::Shell().Restart();
  sim::RunPending();
  const std::size_t calls = sim::Shell().Calls.size();
  RunTo(At(14, 23, 30));
  ASSERT_NE(TrayIcon(), nullptr);
  EXPECT_EQ(TrayIcon()->Tip, "BeLMoRa RazI");
  EXPECT_THAT(BalloonTimes(calls), ElementsAre("14:23:00"));
  EXPECT_THAT(sim::Boxes(), IsEmpty());
}

// ---- Time jumps -----------------------------------------------------------------

struct ClockMoveCase {
  const char* name;
  double days;     // how far the clock is set at 14:20:30
  TDateTime next;  // the first minute announced afterwards
};

class ClockMoved : public Faults, public ::testing::WithParamInterface<ClockMoveCase> {};

TEST_P(ClockMoved, AnnouncesEachMinuteOfTheNewTimeOnce) {
  const auto& c = GetParam();
  Store("4", "1", "0", "0");
  StartInTray();
  RunTo(At(14, 20, 20));
  frmAna->adas1->Click();  // answered before the clock is set
  RunTo(At(14, 20, 30));
  sim::ShiftWallClock(c.days);
  const std::size_t calls = sim::Shell().Calls.size(), sounds = sim::Sounds().size();
  RunTo(c.next + 2.5 / 1440);
  EXPECT_THAT(BalloonTimes(calls), ElementsAreArray(Minutes(c.next, 3, "hh:mm:ss")));
  EXPECT_THAT(SpokenMinutes(sounds), ElementsAreArray(Minutes(c.next, 3, "hh:mm")));
  EXPECT_THAT(sim::Boxes(), IsEmpty());

  // A request is answered, however the last one lies on the new clock.
  const std::size_t before = sim::Sounds().size();
  frmAna->adas1->Click();
  sim::Advance(1500);
  EXPECT_THAT(SpokenMinutes(before), ElementsAre(plat::FormatDateTime("hh:mm", plat::Now())));
}

constexpr double kHour = 1.0 / 24, kOddMs = 437.0 / kMsPerDay;

INSTANTIATE_TEST_SUITE_P(
    Faults, ClockMoved,
    ::testing::Values(ClockMoveCase{"ForwardAnHour", kHour, At(15, 21, 0)},
                      ClockMoveCase{"BackAnHour", -kHour, At(13, 21, 0)},
                      ClockMoveCase{"ForwardAnHourAndAFraction", kHour + kOddMs, At(15, 21, 0)},
                      ClockMoveCase{"BackAnHourAndAFraction", -kHour - kOddMs, At(13, 21, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Faults, AResumeAfterSleepAnnouncesTheNextMinuteOnceWithNoCatchingUp) {
  Store("4", "1", "0", "0");
  StartInTray();
  RunTo(At(14, 20, 3));  // asleep in the middle of speaking 14:20
  const std::size_t calls = sim::Shell().Calls.size(), sounds = sim::Sounds().size();
  // Eight hours pass in which no timer fires; the wall clock and the count
  // since Windows started have moved on when the machine wakes.
  constexpr double kSleep = 8 * kHour + 12345.0 / kMsPerDay;
  sim::ShiftWallClock(kSleep);
  sim::SetTickCount(600000 + sim::Now() + static_cast<std::uint64_t>(kSleep * kMsPerDay));
  sim::Advance(0);
  RunTo(At(22, 23, 30));
  EXPECT_THAT(BalloonTimes(calls), ElementsAre("22:21:00", "22:22:00", "22:23:00"));
  // The speech cut by the sleep finishes first, then each minute is spoken.
  ASSERT_GT(sim::Sounds().size(), sounds);
  EXPECT_EQ(sim::Sounds()[sounds].Name, "#501");
  EXPECT_THAT(SpokenMinutes(sounds), ElementsAre("22:21", "22:22", "22:23"));
  EXPECT_THAT(sim::Boxes(), IsEmpty());
  EXPECT_FALSE(AcilisModu) << "a wake-up is no boot";
}

}  // namespace

// ---- Refused timers -------------------------------------------------------------

constexpr std::uint32_t kNotEnoughQuota = 1816;
constexpr const char* kTimerRefused = "A timer cannot be started (1816)";

struct RefusalCase {
  const char* name;
  TDateTime from;           // when the system begins to refuse
  int refusals;             // the next timer starts refused
  std::uint64_t outageMs;   // or every one for that long
  std::uint64_t boxOpenMs;  // how long the user leaves the error box open
};

class TimerRefused : public Faults, public ::testing::WithParamInterface<RefusalCase> {};

// The clock's timer keeps its period while the system refuses it a new one,
// so the seconds go on; the user is told once, after the tick's own work.
TEST_P(TimerRefused, MidDayIsToldOnceAndTheClockGoesOn) {
  const auto& c = GetParam();
  sim::SetBoxResponder([&c](const sim::Box&) { return sim::Answer{1, c.boxOpenMs}; });
  Store("4", "0", "0", "0");
  StartInTray();
  RunTo(c.from);
  SecondsSeen seen;
  if (c.refusals) sim::RefuseTimers(kNotEnoughQuota, c.refusals);
  if (c.outageMs) {
    sim::SetTimerError(kNotEnoughQuota);
    sim::Advance(c.outageMs);
    sim::SetTimerError(0);
    // Accepted again: within two seconds the clock's timer is armed anew.
    const std::uint64_t accepted = plat::TickCount64();
    sim::Advance(2000);
    EXPECT_GT(SaatKurulusu, accepted);
  }
  RunTo(At(14, 23, 30));
  EXPECT_THAT(BoxTexts(), ElementsAre(kTimerRefused));
  EXPECT_THAT(Spoken(), ElementsAre("14:20:00", "14:21:00", "14:22:00", "14:23:00"));
  std::vector<std::string> said;
  for (std::size_t i = 0; i < sim::Sounds().size(); ++i)
    if (sim::Sounds()[i].Name == "#100") said.push_back(SpokenTime(sim::Sounds(), i));
  EXPECT_THAT(said, ElementsAre("14:20", "14:21", "14:22", "14:23")) << "each run whole";
  EXPECT_EQ(frmAna->txtSaat->Text(), "14:23:30");
  EXPECT_EQ(seen.skipped, 0);
  EXPECT_EQ(seen.twice, 0);
}

constexpr double kHalfSecond = 0.5 / 86400;

INSTANTIATE_TEST_SUITE_P(
    Faults, TimerRefused,
    ::testing::Values(RefusalCase{"OnceAtSecondZero", At(14, 20, 59) + kHalfSecond, 1, 0, 0},
                      RefusalCase{"OnceWithTheBoxLeftOpen", At(14, 20, 59) + kHalfSecond, 1, 0,
                                  20000},
                      RefusalCase{"ThreeInARow", At(14, 21, 20) + kHalfSecond, 3, 0, 0},
                      RefusalCase{"ForFiveSeconds", At(14, 21, 20) + kHalfSecond, 0, 5000, 0},
                      RefusalCase{"ForFiveSecondsWithTheBoxLeftOpen", At(14, 21, 20) + kHalfSecond,
                                  0, 5000, 3000}),
    [](const auto& info) { return std::string(info.param.name); });

// With no timer of the clock's to keep, the splash's timer stays to ask again.
TEST_F(Faults, AClockTimerRefusedAtTheStartComesWhenTheSystemGivesOne) {
  Store("4", "0", "0", "0");
  Start(At(14, 19, 50));
  SecondsSeen seen;
  sim::Advance(2400);
  sim::SetTimerError(kNotEnoughQuota);
  sim::Advance(4000);  // 14:19:56.4
  EXPECT_FALSE(frmAna->Visible()) << "the splash ends all the same";
  EXPECT_NE(TrayIcon(), nullptr);
  EXPECT_FALSE(frmAna->tmrSaat->Enabled());
  sim::SetTimerError(0);
  const std::uint64_t accepted = sim::Now();
  RunTo(At(14, 21, 30));
  EXPECT_THAT(BoxTexts(), ElementsAre(kTimerRefused));
  EXPECT_THAT(Spoken(), ElementsAre("14:20:00", "14:21:00"));
  EXPECT_FALSE(frmAna->tmrTray->Enabled());
  ASSERT_TRUE(seen.first);
  // Asked again at the splash timer's next event; the first tick a second later.
  EXPECT_LE(*seen.first, accepted + 3500);
  EXPECT_EQ(seen.skipped, 0);
  EXPECT_EQ(seen.twice, 0);
}
