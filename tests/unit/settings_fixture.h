// The settings tests' desktop: a fresh simulated desktop with the settings
// file beside the simulated executable, and ways to write and read its bytes.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "app/Torvi.h"
#include "settings/Ayarlar.h"
#include "sim_fixture.h"

class SettingsTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    ResetAyarlarUnit();
    ResetTorviUnit();
  }
  void TearDown() override {
    ResetAyarlarUnit();
    ResetTorviUnit();
    SimTest::TearDown();
  }

  // A fresh desktop, for a case of a table.
  void Fresh() {
    TearDown();
    SetUp();
  }

  // The program's start up to its message loop: the main window opens the
  // settings file, the settings window opens it again.
  void Start() {
    app().CreateForm(frmAna);
    app().CreateForm(frmAyarlar);
  }

  std::filesystem::path File() const { return dir() / AyarDosyaAdi; }

  static void Store(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  void Store(std::string_view bytes) const { Store(File(), bytes); }

  static std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string Bytes() const { return Bytes(File()); }

  // One field's two bytes: "" is the empty field.
  static std::string Field(std::string_view value) {
    return value.empty() ? std::string(2, '\0') : std::string{'\1', value[0]};
  }
  static std::string Record(std::string_view saat, std::string_view balon, std::string_view sessiz,
                            std::string_view otomatik) {
    return Field(saat) + Field(balon) + Field(sessiz) + Field(otomatik);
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
