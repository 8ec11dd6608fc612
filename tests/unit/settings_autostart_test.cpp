// Start with Windows: the Run value in the machine-wide key or, for a user
// without the rights to it, in the user's own, never in both; and the
// registry accessor of the simulated platform that it goes through.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/errors.h"
#include "platform/registry.h"
#include "platform/sim/sim.h"
#include "settings_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The root is given separately, so this one path names both the machine-wide and the user's Run
// key, for sim::RegistryKey as well as for OpenKey.
constexpr const char* kRunKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const std::string kPath = "C:\\Program Files\\BeLMoRa RazI\\Torvi_Saat.exe";
// The path holds spaces. Without the quotes Windows could take the command to end at the first of
// them, so the quoted form is the one expected after a write.
const std::string kQuoted = "\"" + kPath + "\"";
const std::string kOtherCopy = "\"D:\\Saat\\Torvi_Saat.exe\"";

// One row: the Run values before the call, the tick, and what must be left after it. An empty
// optional means that the key holds no value at all, which differs from an empty string.
struct AutostartCase {
  const char* name;
  bool flag;
  std::optional<std::string> machineBefore, userBefore;
  bool machineDenied;  // the user may only read the machine-wide Run key
  std::optional<std::string> machineAfter, userAfter;
  const char* error;  // the registry exception's message, or nullptr
};

class SettingsAutostart : public SettingsTest,
                          public ::testing::WithParamInterface<AutostartCase> {};

// Seeds the simulated registry from the row, calls OtomatikBaslat once and compares both keys, the
// error and the total of values. The keys are compared after a throw too, since a refused removal
// in one key must not keep the other from being cleared.
TEST_P(SettingsAutostart, WritesOrRemovesTheRunValueInOneKeyOnly) {
  const AutostartCase& c = GetParam();
  auto& reg = sim::Registry();
  // Written only when the row has a value: an entry made for an absent one would be counted by the
  // size check at the end.
  if (c.machineBefore) reg.Values[MachineRun()] = *c.machineBefore;
  if (c.userBefore) reg.Values[UserRun()] = *c.userBefore;
  if (c.machineDenied)
    reg.WriteDenied.insert(sim::RegistryKey(plat::TRootKey::HKEY_LOCAL_MACHINE_, kRunKey));

  std::optional<std::string> error;
  try {
    OtomatikBaslat(kPath, ProgramAdi, c.flag);
  } catch (const plat::ERegistryException& e) {
    error = e.Message();
  }
  // Looks up with find, because operator[] would add an empty value and so change the registry
  // that is being checked.
  auto value = [&](const std::string& key) -> std::optional<std::string> {
    const auto it = reg.Values.find(key);
    if (it == reg.Values.end()) return std::nullopt;
    return it->second;
  };
  EXPECT_EQ(value(MachineRun()), c.machineAfter);
  EXPECT_EQ(value(UserRun()), c.userAfter);
  // A null error becomes an empty optional, so a silent row fails on any registry exception and a
  // reporting row fails when none comes.
  EXPECT_EQ(error, c.error ? std::optional<std::string>(c.error) : std::nullopt);
  // Each has_value() adds 0 or 1, so a value stored under some other key or name also fails. The
  // row with the vanished copy on D: expects 1 + 1 = 2, the only one that ends with a value in
  // both keys.
  EXPECT_EQ(reg.Values.size(), std::size_t{c.machineAfter.has_value()} + c.userAfter.has_value());
}

const std::optional<std::string> kNone;

// Tests without a row use this fixture, as GetParam() has nothing to return outside an
// instantiated TEST_P.
class SettingsRunValue : public SettingsTest {};

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsAutostart,
    ::testing::Values(AutostartCase{"ticked: machine-wide, quoted", true, kNone, kNone, false,
                                    kQuoted, kNone, nullptr},
                      AutostartCase{"ticked: the user's value moves to the machine-wide key", true,
                                    kNone, kQuoted, false, kQuoted, kNone, nullptr},
                      AutostartCase{"ticked: an unquoted machine-wide value gets its quotes", true,
                                    kPath, kNone, false, kQuoted, kNone, nullptr},
                      AutostartCase{"ticked without rights: the user's key", true, kNone, kNone,
                                    true, kNone, kQuoted, nullptr},
                      AutostartCase{"ticked without rights, machine-wide value in place: left",
                                    true, kQuoted, kQuoted, true, kQuoted, kNone, nullptr},
                      AutostartCase{
                          "ticked without rights, a machine-wide value whose program is gone: "
                          "the user's key",
                          true, kOtherCopy, kNone, true, kOtherCopy, kQuoted, nullptr},
                      AutostartCase{"unticked: removed from both keys", false, kQuoted, kQuoted,
                                    false, kNone, kNone, nullptr},
                      AutostartCase{"unticked, no value anywhere: silent", false, kNone, kNone,
                                    false, kNone, kNone, nullptr},
                      AutostartCase{"unticked without rights: the user's value goes", false, kNone,
                                    kQuoted, true, kNone, kNone, nullptr},
                      AutostartCase{"unticked without rights, machine-wide value: reported", false,
                                    kQuoted, kQuoted, true, kQuoted, kNone,
                                    "Failed to delete data for 'BeLMoRa RazI 1.0'"}));

TEST_F(SettingsRunValue, TickedWithNoWritableRunKeyIsReported) {
  auto& reg = sim::Registry();
  // Both roots refuse writes, so falling back from the machine-wide key to the user's cannot help
  // and the exception has to reach the caller.
  reg.WriteDenied = {sim::RegistryKey(plat::TRootKey::HKEY_LOCAL_MACHINE_, kRunKey),
                     sim::RegistryKey(plat::TRootKey::HKEY_CURRENT_USER_, kRunKey)};
  try {
    OtomatikBaslat(kPath, ProgramAdi, true);
    ADD_FAILURE() << "no exception";
  } catch (const plat::ERegistryException& e) {
    EXPECT_EQ(e.Message(), "Failed to set data for 'BeLMoRa RazI 1.0'");
  }
  EXPECT_THAT(reg.Values, IsEmpty());
}

TEST_F(SettingsRunValue, NeverCreatesTheMachineWideRunKey) {
  auto& reg = sim::Registry();
  const std::string machineKey = sim::RegistryKey(plat::TRootKey::HKEY_LOCAL_MACHINE_, kRunKey);
  const std::string userKey = sim::RegistryKey(plat::TRootKey::HKEY_CURRENT_USER_, kRunKey);
  // With no key present and no write denied, it is the missing machine-wide key alone, not a lack
  // of rights, that must send the value to the user's key.
  reg.Keys.clear();
  OtomatikBaslat(kPath, ProgramAdi, true);
  EXPECT_THAT(reg.Keys, ElementsAre(userKey)) << "a fresh profile's Run key is made";
  EXPECT_EQ(reg.Values[UserRun()], kQuoted);
}

// A machine-wide value this user cannot change, of a copy that is still
// there, starts a clock at every logon: a value of the user's own would
// start a second, which only says that one is running. Quoted or, as an old
// copy stored it, not.
TEST_F(SettingsRunValue, AnotherCopysMachineWideValueIsLeftWhileThatCopyIsThere) {
  // The file is really created, since the outcome depends on whether the program named in the
  // value exists. The folder name has a space, so the unquoted form would be misread if it were
  // cut at the first space.
  const std::filesystem::path other = dir() / "Eski Saat" / "Torvi_Saat.exe";
  std::filesystem::create_directories(other.parent_path());
  WriteFile(other, "MZ");
  auto& reg = sim::Registry();
  reg.WriteDenied.insert(sim::RegistryKey(plat::TRootKey::HKEY_LOCAL_MACHINE_, kRunKey));
  for (const std::string& value : {"\"" + other.string() + "\"", other.string()}) {
    SCOPED_TRACE(value);
    // Replaces all values, so the second round does not start from what the first one left.
    reg.Values = {{MachineRun(), value}};
    OtomatikBaslat(kPath, ProgramAdi, true);
    EXPECT_THAT(reg.Values, ElementsAre(std::pair(MachineRun(), value)));
  }
}

// Through the window: a user without administrator rights saves.
TEST_F(SettingsRunValue, SavedByAUserWithoutRights) {
  sim::Registry().WriteDenied.insert(
      sim::RegistryKey(plat::TRootKey::HKEY_LOCAL_MACHINE_, kRunKey));
  CreateWindows();
  frmAyarlar->Show();
  frmAyarlar->chkOtomatik->SetChecked(true);
  frmAyarlar->btnKaydet->Click();
  // The fallback to the user's key is silent: a box here would mean that the refused machine-wide
  // write had reached the user.
  EXPECT_THAT(sim::Boxes(), IsEmpty());
  EXPECT_FALSE(frmAyarlar->Visible());
  EXPECT_EQ(StoredBytes().size(), 40u);
  EXPECT_THAT(sim::Registry().Values, ElementsAre(std::pair(UserRun(), Command())));

  frmAyarlar->Show();
  EXPECT_TRUE(frmAyarlar->chkOtomatik->Checked());
  // Unticking must also pass without a box. The machine-wide key still refuses writes, but it
  // holds no value to remove, so only the user's own has to go.
  frmAyarlar->chkOtomatik->SetChecked(false);
  frmAyarlar->btnKaydet->Click();
  EXPECT_THAT(sim::Boxes(), IsEmpty());
  EXPECT_THAT(sim::Registry().Values, IsEmpty());
}

TEST_F(SettingsRunValue, AMachineWideValueThatCannotGoIsReportedAfterTheSave) {
  sim::Registry().Values[MachineRun()] = Command();
  sim::Registry().WriteDenied.insert(
      sim::RegistryKey(plat::TRootKey::HKEY_LOCAL_MACHINE_, kRunKey));
  CreateWindows();
  frmAyarlar->Show();
  frmAyarlar->chkOtomatik->SetChecked(false);
  frmAyarlar->btnKaydet->Click();
  // The texts are collected so that one comparison checks both the wording and that exactly one
  // box was shown.
  std::vector<std::string> texts;
  for (const auto& box : sim::Boxes()) texts.push_back(box.Text);
  EXPECT_THAT(texts, ElementsAre("Failed to delete data for 'BeLMoRa RazI 1.0'"));
  EXPECT_FALSE(frmAyarlar->Visible()) << "the file is saved and the window hidden first";
  // From offset 6 on, the record is just the field "0": the unticked choice stays saved although
  // the Run value could not be removed.
  EXPECT_EQ(RecordBytes(AyarKaydi).substr(6), Field("0"));
}

// ---- The simulated registry accessor --------------------------------------

TEST_F(SettingsRunValue, SimulatedRegistryAccessIsWhatTheKeyWasOpenedWith) {
  const plat::AnsiString name = "Deneme";
  const std::string key = sim::RegistryKey(plat::TRootKey::HKEY_LOCAL_MACHINE_, kRunKey);
  {
    // The access asked for here decides what the opened key allows. Opening succeeds, and only the
    // later write fails, with an exception and Windows error 5, access denied.
    plat::TRegistry reg(plat::KEY_QUERY_VALUE_);
    reg.RootKey = plat::TRootKey::HKEY_LOCAL_MACHINE_;
    ASSERT_TRUE(reg.OpenKey(kRunKey, false));
    try {
      reg.WriteString(name, "x");
      ADD_FAILURE() << "written through a key opened for reading";
    } catch (const plat::ERegistryException& e) {
      EXPECT_EQ(e.Message(), "Failed to set data for 'Deneme'");
    }
    EXPECT_EQ(reg.LastError(), 5u);
  }
  {
    plat::TRegistry reg(plat::KEY_SET_VALUE_);
    reg.RootKey = plat::TRootKey::HKEY_LOCAL_MACHINE_;
    ASSERT_TRUE(reg.OpenKey(kRunKey, false));
    reg.WriteString(name, "değer");
    std::string data;
    EXPECT_FALSE(reg.ReadString(name, data)) << "reading needs KEY_QUERY_VALUE";
    EXPECT_TRUE(reg.DeleteValue(name));
    // The value went with the first call, so the second returns false and leaves error 2, not
    // found, where a failed WriteString throws.
    EXPECT_FALSE(reg.DeleteValue(name));
    EXPECT_EQ(reg.LastError(), 2u);
  }
  sim::Registry().WriteDenied.insert(key);
  // Made without an access mask, it is refused as soon as it opens the write-denied key, while the
  // accessor below, which asks only to read, still opens it.
  plat::TRegistry all;
  all.RootKey = plat::TRootKey::HKEY_LOCAL_MACHINE_;
  EXPECT_FALSE(all.OpenKey(kRunKey, false));
  EXPECT_EQ(all.LastError(), 5u);
  plat::TRegistry read(plat::KEY_QUERY_VALUE_);
  read.RootKey = plat::TRootKey::HKEY_LOCAL_MACHINE_;
  EXPECT_TRUE(read.OpenKey(kRunKey, false));
  // The false argument means that a missing key is not created, so the open fails with error 2
  // instead of 5.
  EXPECT_FALSE(read.OpenKey("\\Software\\Missing", false));
  EXPECT_EQ(read.LastError(), 2u);
}

}  // namespace
