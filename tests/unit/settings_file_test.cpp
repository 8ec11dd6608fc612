// The settings file on real files in a temporary folder: opening and
// creating it, whole-record reads and writes at byte 8n, the I/O codes, a
// file not yet saved into, and the roaming folder for an unwritable one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/errors.h"
#include "platform/sim/sim.h"
#include "settings_fixture.h"

namespace {

namespace fs = std::filesystem;
using sim::FileOp;
using ::testing::IsEmpty;

// The code and the message of the I/O exception that `action` raises; no
// code when it raises none.
template <class F>
std::optional<std::pair<int, std::string>> IoFailure(F action) {
  try {
    action();
  } catch (const plat::EInOutError& e) {
    return std::pair{e.ErrorCode(), e.Message()};
  }
  return std::nullopt;
}

class SettingsFile : public SettingsTest {};

TEST_F(SettingsFile, FirstStartCreatesAnEmptyFileBesideTheExecutable) {
  CreateWindows();
  EXPECT_TRUE(AyarDosyasi.IsOpen());
  EXPECT_EQ(AyarDosyasi.Path(), dir().string() + "\\Belmora Razi.ktz");
  ASSERT_TRUE(fs::exists(SettingsPath()));
  EXPECT_EQ(fs::file_size(SettingsPath()), 0u);
  EXPECT_THAT(sim::Boxes(), IsEmpty());
}

TEST_F(SettingsFile, AFileNeverSavedIntoReadsAsTheWindowAtCreationAndStaysEmpty) {
  struct Case {
    const char* name;
    std::optional<std::string> machine, user;  // the Run values present
    const char* otomatik;
  };
  const Case cases[] = {
      {"no Run value", std::nullopt, std::nullopt, "0"},
      {"machine-wide Run value", "\"C:\\Torvi_Saat.exe\"", std::nullopt, "1"},
      {"the user's Run value", std::nullopt, "\"C:\\Torvi_Saat.exe\"", "1"},
  };
  CreateWindows();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Registry().Values.clear();
    if (c.machine) sim::Registry().Values[MachineRun()] = *c.machine;
    if (c.user) sim::Registry().Values[UserRun()] = *c.user;
    for (int n = 1; n <= 4; ++n) {
      AyarKaydi = TAyarKaydi{};
      AyarOku(n);
      EXPECT_EQ(RecordBytes(AyarKaydi), Record("4", "1", "0", c.otomatik)) << "record " << n;
    }
  }
  EXPECT_EQ(fs::file_size(SettingsPath()), 0u) << "nothing is written before the first save";
}

TEST_F(SettingsFile, RecordNIsReadWholeFromByte8n) {
  std::string bytes(48, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x90 + i);
  StoreBytes(bytes);
  CreateWindows();
  for (int n = 1; n <= 4; ++n) {
    AyarOku(n);
    EXPECT_EQ(RecordBytes(AyarKaydi), bytes.substr(8 * n, 8)) << "record " << n;
  }
  EXPECT_EQ(StoredBytes(), bytes);
}

TEST_F(SettingsFile, AShortRecordFillsTheFrontOfTheRecordAndFailsWith100) {
  struct Case {
    std::size_t fileSize;
    int record;
    std::size_t present;  // bytes of the record that are in the file
  };
  const Case cases[] = {{20, 2, 4}, {39, 4, 7}, {16, 2, 0}, {8, 1, 0}, {1, 3, 0}};
  CreateWindows();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fileSize << " bytes, record " << c.record);
    std::string bytes(c.fileSize, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x30 + i);
    StoreBytes(bytes);
    std::memset(static_cast<void*>(&AyarKaydi), 0x77, sizeof AyarKaydi);
    EXPECT_EQ(IoFailure([&] { AyarOku(c.record); }),
              std::pair(100, std::string("Read beyond end of file")));
    const std::string kept = std::string(8, '\x77');
    EXPECT_EQ(RecordBytes(AyarKaydi),
              bytes.substr(std::min<std::size_t>(8 * c.record, c.fileSize), c.present) +
                  kept.substr(c.present));
  }
}

TEST_F(SettingsFile, WritesGoToByte8nAtOnceAndTouchNothingElse) {
  CreateWindows();
  AyarKaydi = Kayit("1", "0", "1", "0");
  AyarYaz(2);
  EXPECT_EQ(StoredBytes(), std::string(16, '\0') + Record("1", "0", "1", "0"))
      << "in the file as soon as the write returns; the gap reads as zero bytes";

  // A file longer than the records keeps its first record and its tail.
  const std::string head(8, '\x5A'), tail = "tail of a foreign file";
  StoreBytes(head + std::string(32, '\0') + tail);
  for (int n = 1; n <= 4; ++n) {
    AyarKaydi.SaatAyar = std::to_string(n);
    AyarYaz(n);
  }
  const std::string after = StoredBytes();
  ASSERT_EQ(after.size(), 40 + tail.size());
  EXPECT_EQ(after.substr(0, 8), head);
  EXPECT_EQ(after.substr(40), tail);
  AyarOku(3);
  EXPECT_EQ(AyarKaydi.SaatAyar, "3") << "a read through the handle sees the write";
}

TEST_F(SettingsFile, OsFailuresRaiseTheirCodesAndLeaveNoLastingState) {
  struct Case {
    FileOp op;
    int code;
    bool write;  // AyarYaz(1) rather than AyarOku(1)
    const char* message;
  };
  const Case cases[] = {
      {FileOp::Seek, 2, false, "File not found"},
      {FileOp::Read, 3, false, "Invalid filename"},
      {FileOp::Seek, 4, true, "Too many open files"},
      {FileOp::Write, 5, true, "File access denied"},
      {FileOp::Write, 101, true, "Disk full"},
      {FileOp::Read, 6, false, "I/O error 6"},
  };
  StoreBytes(std::string(8, '\0') + Record("2", "", "", ""));
  CreateWindows();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const std::string before = StoredBytes();
    AyarKaydi = Kayit("3", "1", "1", "1");
    sim::FailFileOp(c.op, c.code);
    const auto failure = IoFailure([&] { c.write ? AyarYaz(1) : AyarOku(1); });
    EXPECT_EQ(failure, std::pair(c.code, std::string(c.message)));
    EXPECT_EQ(StoredBytes(), before) << "a failed write stores nothing";
    EXPECT_EQ(RecordBytes(AyarKaydi), Record("3", "1", "1", "1"));
    AyarOku(1);
    EXPECT_EQ(AyarKaydi.SaatAyar, "2") << "the next operation works";
  }
  sim::FailFileOp(FileOp::Close, 5);
  EXPECT_EQ(IoFailure([] { AyarDosyasi.Close(); }),
            std::pair(5, std::string("File access denied")));
  EXPECT_TRUE(AyarDosyasi.IsOpen());
  AyarDosyasi.Close();
  EXPECT_FALSE(AyarDosyasi.IsOpen());
}

// When the open fails, the creation that follows must not empty a file that
// is there: a passing failure would otherwise cost the user's settings.
TEST_F(SettingsFile, AFailedOpenDoesNotEmptyTheFile) {
  const std::string saved = Saved("2", "0", "1", "0");
  for (int code : {5, 32, 1117}) {
    SCOPED_TRACE(code);
    ResetProgramState();
    StoreBytes(saved);
    sim::FailFileOp(FileOp::Open, code);
    AyarDosyasiniAc();
    EXPECT_EQ(StoredBytes(), saved);
    AyarOku(2);
    EXPECT_EQ(AyarKaydi.BalonGoster, "0");
  }
}

TEST_F(SettingsFile, WithoutAnOpenFileEveryOperationFailsWith103) {
  struct Case {
    const char* name;
    int openCode, createCode;  // 0: no injected fault
    bool appData;              // the user's roaming folder is known
  };
  const Case cases[] = {
      {"a missing folder", 0, 0, true},
      {"a sharing violation", 32, 32, true},
      {"a path that is not found", 3, 3, true},
      {"access denied, no roaming folder", 5, 5, false},
      {"access denied, roaming folder unusable", 5, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProgramState();
    const fs::path exeDir = c.openCode ? dir() : dir() / "missing";
    sim::SetExePath((exeDir / "Torvi_Saat.exe").string());
    const fs::path roaming = dir() / "Roaming";
    sim::SetAppDataDir(c.appData ? roaming.string() : std::string());
    if (c.openCode == 5) WriteFile(roaming, "a file where the folder should be");
    if (c.openCode) sim::FailFileOp(FileOp::Open, c.openCode);
    if (c.createCode) sim::FailFileOp(FileOp::Create, c.createCode);
    AyarDosyasiniAc();
    EXPECT_FALSE(AyarDosyasi.IsOpen());
    EXPECT_FALSE(fs::exists(exeDir / AyarDosyaAdi));
    if (c.openCode != 5) {
      EXPECT_FALSE(fs::exists(roaming)) << "only access denied moves the file";
    }
    AyarKaydi = Kayit("1", "1", "1", "1");
    const std::pair closed(103, std::string("I/O error 103"));
    EXPECT_EQ(IoFailure([] { AyarOku(1); }), closed);
    EXPECT_EQ(IoFailure([] { AyarYaz(1); }), closed);
    EXPECT_EQ(IoFailure([] { AyarDosyasi.Close(); }), closed);
    EXPECT_EQ(RecordBytes(AyarKaydi), Record("1", "1", "1", "1"));
    fs::remove_all(roaming);
  }
}

// A folder under Program Files: the user may read it but not write it.
TEST_F(SettingsFile, AnUnwritableExecutableFolderPutsTheFileInTheRoamingFolder) {
  const fs::path roaming = dir() / "Roaming";
  const fs::path folder = roaming / "BeLMoRa RazI";
  sim::SetAppDataDir(roaming.string());
  for (int run = 0; run < 2; ++run) {
    sim::FailFileOp(FileOp::Open, 5);
    sim::FailFileOp(FileOp::Create, 5);
    run == 0 ? app().CreateForm(frmAna) : app().CreateForm(frmAyarlar);
  }
  EXPECT_EQ(AyarDosyasi.Path(), roaming.string() + "\\BeLMoRa RazI\\Belmora Razi.ktz");
  ASSERT_TRUE(fs::exists(folder / AyarDosyaAdi));
  EXPECT_FALSE(fs::exists(SettingsPath()));
  AyarKaydi = Kayit("2", "0", "0", "1");
  AyarYaz(4);
  EXPECT_EQ(FileBytes(folder / AyarDosyaAdi), std::string(32, '\0') + Record("2", "0", "0", "1"));

  // The next start finds the file there.
  ResetProgramState();
  sim::FailFileOp(FileOp::Open, 5);
  sim::FailFileOp(FileOp::Create, 5);
  AyarDosyasiniAc();
  AyarOku(4);
  EXPECT_EQ(RecordBytes(AyarKaydi), Record("2", "0", "0", "1"));
}

// The file beside the executable as Windows refuses to let it be written,
// and what each start reads: that file until a save has made the user's
// copy (an empty one, as an earlier version left it, holds no choices), the
// copy from then on, and the file again once it may be written.
TEST_F(SettingsFile, AFileThatCannotBeWrittenIsReadUntilTheUsersCopyTakesOver) {
  struct Case {
    const char* name;
    void (*refuse)(const fs::path& file);  // at each start
  };
  const Case cases[] = {
      {"read-only", [](const fs::path& f) { sim::FileSystem().ReadOnly.insert(f.string()); }},
      {"write-protected medium",
       [](const fs::path& f) {
         sim::FileSystem().WriteProtected.insert(f.parent_path().string());
       }},
      {"network share for reading",
       [](const fs::path&) {
         sim::FailFileOp(FileOp::Open, 65);
         sim::FailFileOp(FileOp::Create, 65);
       }},
  };
  const fs::path roaming = dir() / "Roaming";
  const fs::path copy = roaming / AyarKlasoruAdi / AyarDosyaAdi;
  const std::string userFolder = roaming.string() + "\\" + AyarKlasoruAdi;
  const std::string saved = Saved("2", "0", "1", "0") + "extra";
  sim::SetAppDataDir(roaming.string());
  for (const auto& [c, emptyCopy] : {std::pair(cases[0], false), std::pair(cases[0], true),
                                     std::pair(cases[1], false), std::pair(cases[2], true)}) {
    SCOPED_TRACE(c.name + std::string(emptyCopy ? ", an empty copy there" : ""));
    if (emptyCopy) {
      fs::create_directories(copy.parent_path());
      WriteFile(copy, "");
    }
    auto start = [&] {
      AyarDosyasiniBirak();
      c.refuse(SettingsPath());
      AyarDosyasiniAc();
    };
    StoreBytes(saved);
    start();
    EXPECT_EQ(AyarKlasoru(), dir().string());
    EXPECT_EQ(fs::exists(roaming), emptyCopy);
    AyarOku(3);
    EXPECT_EQ(AyarKaydi.Sessiz, "1") << "the file's choices are read";

    AyarKaydi = Kayit("3", "1", "0", "0");
    AyarYaz(4);
    EXPECT_EQ(StoredBytes(), saved);
    std::string expected = saved.substr(0, 40);
    expected.replace(32, 8, Record("3", "1", "0", "0"));
    EXPECT_EQ(FileBytes(copy), expected) << "whole records copied, then record 4 written";
    EXPECT_EQ(AyarKlasoru(), userFolder);
    AyarYaz(1);
    EXPECT_EQ(StoredBytes(), saved);

    start();
    EXPECT_EQ(AyarKlasoru(), userFolder) << "the next start reads the user's copy";
    AyarOku(4);
    EXPECT_EQ(AyarKaydi.SaatAyar, "3");

    sim::FileSystem() = {};
    AyarDosyasiniBirak();
    AyarDosyasiniAc();
    EXPECT_EQ(AyarKlasoru(), dir().string()) << "a file that may be written again is used";
    AyarOku(1);
    EXPECT_EQ(AyarKaydi.SaatAyar, "2");
    fs::remove_all(roaming);
  }
}

// No file to read and nowhere to write beside the executable: the user's
// folder, as for a protected folder.
TEST_F(SettingsFile, AWriteProtectedMediumWithoutAFileUsesTheUsersFolder) {
  const fs::path roaming = dir() / "Roaming";
  sim::SetAppDataDir(roaming.string());
  sim::FileSystem().WriteProtected.insert(dir().string());
  CreateWindows();
  EXPECT_FALSE(fs::exists(SettingsPath()));
  EXPECT_EQ(AyarKlasoru(), roaming.string() + "\\" + AyarKlasoruAdi);
  AyarKaydi = Kayit("2", "0", "0", "1");
  AyarYaz(1);
  EXPECT_EQ(FileBytes(roaming / AyarKlasoruAdi / AyarDosyaAdi),
            std::string(8, '\0') + Record("2", "0", "0", "1"));
}

TEST_F(SettingsFile, TheSecondOpenTakesOverAndTheFirstHandleIsClosed) {
  auto openDescriptors = [] {
    return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
  };
  app().CreateForm(frmAna);
  const auto afterFirst = openDescriptors();
  // The file is replaced between the two runs: only the second handle sees the new one.
  fs::remove(SettingsPath());
  app().CreateForm(frmAyarlar);
  EXPECT_EQ(openDescriptors(), afterFirst);
  AyarKaydi = Kayit("1", "1", "1", "1");
  AyarYaz(1);
  EXPECT_EQ(StoredBytes(), std::string(8, '\0') + Record("1", "1", "1", "1"));
}

TEST_F(SettingsFile, ADiskThatFillsUpInARecordIsAShortWrite) {
  CreateWindows();
  // The file may grow to 28 bytes: record 3 finds room for only half of itself.
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 28;
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  AyarKaydi = Kayit("3", "1", "0", "1");
  std::optional<std::pair<int, std::string>> failures[4];
  for (int n = 1; n <= 3; ++n) failures[n] = IoFailure([n] { AyarYaz(n); });
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(failures[1], std::nullopt);
  EXPECT_EQ(failures[2], std::nullopt);
  EXPECT_EQ(failures[3], std::pair(101, std::string("Disk full")));
  EXPECT_EQ(StoredBytes().size(), 28u);
}

}  // namespace
