// The settings tests' desktop: the program's, with files laid out so that a
// load shows which record each field came from, and the Run values.
#pragma once

#include <string>
#include <string_view>

#include "app/Torvi.h"
#include "program_fixture.h"
#include "settings/Ayarlar.h"

class SettingsTest : public ProgramTest {
 protected:
  // A fresh desktop, for a case of a table.
  void Fresh() {
    TearDown();
    SetUp();
  }

  // The main and the settings window as the start creates them, without the
  // About window and the message loop: the main window opens the settings
  // file, the settings window opens it again.
  void CreateWindows() {
    app().CreateForm(frmAna);
    app().CreateForm(frmAyarlar);
  }

  // A file whose record k holds the value of field k, and in its other
  // fields values that a load must not take.
  static std::string Saved(std::string_view saat, std::string_view balon, std::string_view sessiz,
                           std::string_view otomatik) {
    return std::string(8, '\xAA') + Record(saat, "x", "x", "x") + Record("7", balon, "x", "x") +
           Record("7", "x", sessiz, "x") + Record("7", "x", "x", otomatik);
  }

  static TAyarKaydi Kayit(std::string_view saat, std::string_view balon, std::string_view sessiz,
                          std::string_view otomatik) {
    TAyarKaydi kayit;
    kayit.SaatAyar = saat;
    kayit.BalonGoster = balon;
    kayit.Sessiz = sessiz;
    kayit.Otomatik = otomatik;
    return kayit;
  }
  static std::string RecordBytes(const TAyarKaydi& kayit) {
    return {reinterpret_cast<const char*>(&kayit), sizeof kayit};
  }

  static std::string RunValue(std::string_view root) {
    return std::string(root) + "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run|" + ProgramAdi;
  }
  static const std::string& MachineRun() {
    static const std::string key = RunValue("HKLM");
    return key;
  }
  static const std::string& UserRun() {
    static const std::string key = RunValue("HKCU");
    return key;
  }
  // The Run value's data that starts the simulated executable.
  std::string Command() const { return "\"" + (dir() / "Torvi_Saat.exe").string() + "\""; }
};
