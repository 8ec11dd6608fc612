// The whole program on a fresh simulated desktop: the units' state reset
// around each test, the start as Torvi_Saat runs it, the settings file beside
// the simulated executable, and what the user hears and sees in virtual time.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/Torvi.h"
#include "platform/clock.h"
#include "platform/shell.h"
#include "platform/sim/sim.h"
#include "platform/text.h"
#include "platform/types.h"
#include "settings/Ayarlar.h"
#include "settings/Ayarlar_ini.h"
#include "settings/KayitPenceresi.h"
#include "settings/SesPenceresi.h"
#include "settings/SessizlikPenceresi.h"
#include "shell_record.h"
#include "sim_fixture.h"

inline constexpr double kMsPerDay = 86400000.0;

// A moment of the tests' day, Friday 5 March 2004, or of a day near it.
inline plat::TDateTime At(int hour, int minute, int second, int day = 5) {
  return plat::EncodeDateTime(2004, 3, day, hour, minute, second);
}

class ProgramTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    // The program runs on the timers and clocks Windows documents.
    sim::SetTiming(sim::WindowsTiming());
    ResetProgramState();
  }
  void TearDown() override {
    ResetProgramState();
    SimTest::TearDown();
  }

  // The program's start, with the wall clock at `wall` if given. The splash
  // shows for 2500 ms; the clock's first tick comes 1000 ms after it.
  void Start() { TorviSaat(app()); }
  void Start(plat::TDateTime wall) {
    sim::SetWallClock(wall);
    Start();
  }

  // Virtual time runs until the wall clock shows `wall`.
  static void RunTo(plat::TDateTime wall) {
    sim::Advance(static_cast<std::uint64_t>(
        std::llround((wall - sim::WallClockAt(sim::Now())) * kMsPerDay)));
  }
  // The wall clock's time at a moment of virtual time already past.
  static plat::TDateTime WallAt(std::uint64_t virtualMs) { return sim::WallClockAt(virtualMs); }

  // The names of the clips heard since sound `fromSound`.
  static std::vector<std::string> Clips(std::size_t fromSound = 0) {
    std::vector<std::string> names;
    for (std::size_t i = fromSound; i < sim::Sounds().size(); ++i)
      names.push_back(sim::Sounds()[i].Name);
    return names;
  }
  // When each time spoken since `fromSound` began (its introduction), as hh:mm:ss.
  static std::vector<std::string> Spoken(std::size_t fromSound = 0) {
    std::vector<std::string> times;
    for (std::size_t i = fromSound; i < sim::Sounds().size(); ++i)
      if (sim::Sounds()[i].Name == "#100")
        times.push_back(plat::FormatDateTime("hh:mm:ss", WallAt(sim::Sounds()[i].At)));
    return times;
  }
  // The same, as hh:mm: the minutes whose time began to be spoken.
  static std::vector<std::string> SpokenMinutes(std::size_t fromSound = 0) {
    auto times = Spoken(fromSound);
    for (auto& t : times) t.resize(5);
    return times;
  }

  // The texts of the message boxes shown since box `from`.
  static std::vector<std::string> BoxTexts(std::size_t from = 0) {
    std::vector<std::string> texts;
    for (std::size_t i = from; i < sim::Boxes().size(); ++i) texts.push_back(sim::Boxes()[i].Text);
    return texts;
  }

  // The clock's own icon in the tray, and the balloon's, while they are there.
  static const sim::TrayIcon* TrayIcon() {
    return sim::Shell().Find(frmAna->tray->WindowHandle(), 0);
  }
  static const sim::TrayIcon* BalloonIcon() {
    return sim::Shell().Find(frmAna->Baloncuk->BalloonData().hWnd, 0);
  }

  // A right click on the tray icon; the user picks menu item `item` (-1:
  // none) after `ms`.
  static void ChooseFromTrayMenu(int item, std::uint64_t ms = 300) {
    sim::SetPopupResponder([=](const sim::Popup&) { return sim::PopupAnswer{item, ms}; });
    const auto icon = frmAna->tray->WindowHandle();
    sim::Send(icon, 1025, 0, plat::WM_RBUTTONDOWN_);
    sim::Send(icon, 1025, 0, plat::WM_RBUTTONUP_);
    sim::RunPending();
  }

  // The balloons shown (the balloon's NIM_MODIFY; the tray icon's records
  // are short), in order, and their texts (UTF-8).
  static std::vector<plat::NotifyIconDataV2> BalloonRecords() {
    std::vector<plat::NotifyIconDataV2> records;
    for (const auto& call : sim::Shell().Calls) {
      if (call.Message != plat::NIM_MODIFY_ || call.Record.size() != sizeof(plat::NotifyIconDataV2))
        continue;
      std::memcpy(&records.emplace_back(), call.Record.data(), sizeof(plat::NotifyIconDataV2));
    }
    return records;
  }
  static std::vector<std::string> BalloonTexts() {
    std::vector<std::string> texts;
    for (const auto& r : BalloonRecords()) texts.push_back(FieldText(r.szInfo));
    return texts;
  }

  std::filesystem::path SettingsPath() const { return dir() / AyarDosyaAdi; }

  static std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string StoredBytes() const { return FileBytes(SettingsPath()); }

  static void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  void StoreBytes(std::string_view bytes) const { WriteFile(SettingsPath(), bytes); }

  // One field's two bytes: "" is the empty field.
  static std::string Field(std::string_view value) {
    return value.empty() ? std::string(2, '\0') : std::string{'\1', value[0]};
  }
  static std::string Record(std::string_view saat, std::string_view balon, std::string_view sessiz,
                            std::string_view otomatik) {
    return Field(saat) + Field(balon) + Field(sessiz) + Field(otomatik);
  }
  // The settings file as a save of these fields leaves it over a file that
  // held them already: every one of its staged records holds all four.
  void Store(std::string_view saat, std::string_view balon, std::string_view sessiz,
             std::string_view otomatik = "0") const {
    std::string bytes(8, '\0');
    for (int record = 1; record <= 4; ++record) bytes += Record(saat, balon, sessiz, otomatik);
    StoreBytes(bytes);
  }
};

// The INI file's settings read as the main window reads them, without it:
// the settings in memory and their reader, fresh for every test.
class IniSettingsTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    AyarDosyasiniAc();
  }
  std::vector<plat::AnsiString> EkAyarlariOku() { return okuyucu_.Oku(EkAyarlar); }
  // The defaults, and a reader that has told nothing yet.
  void FreshReader() {
    EkAyarlar = TEkAyarlar{};
    okuyucu_ = TEkAyarOkuyucu{};
  }

  TEkAyarlar EkAyarlar;

 private:
  TEkAyarOkuyucu okuyucu_;
};
