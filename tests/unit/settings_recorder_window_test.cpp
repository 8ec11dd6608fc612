// The recorder: a take from the input device lands in the user's pack as a
// whole file, trimmed and levelled; press to start and to stop, or it stops
// at the clip's limit; no input device is told and changes nothing; the
// clock keeps its voice and its chime while a take is recorded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "app/Torvi.h"
#include "platform/files.h"
#include "platform/sim/sim.h"
#include "platform/text.h"
#include "platform/voice_player.h"
#include "platform/wave.h"
#include "program_fixture.h"
#include "settings/KayitPenceresi.h"
#include "settings/SesParcalari.h"
#include "settings/SesParcalariEk.h"
#include "settings/SesPenceresi.h"
#include "settings/Zil.h"
#include "wave_images.h"

namespace {

using Samples = std::vector<std::int16_t>;
namespace fs = std::filesystem;

// 10 ms are 441 samples. The division comes last, so that whole milliseconds lose less than one
// sample.
constexpr std::size_t N(std::size_t ms) { return ms * 44100 / 1000; }

Samples Silence(std::size_t ms) { return Samples(N(ms), 0); }

// A sine of 1000 Hz at `dbfs` peak (beyond 0 dB it clips, as an input does).
Samples Tone(std::size_t ms, double dbfs) {
  // -20 dB gives an amplitude of about 3277. 3 dB gives about 46286, which the clamp below cuts to
  // the range of 16 bits: that is how the tests make a clipped take.
  Samples s(N(ms));
  const double amplitude = 32768 * std::pow(10.0, dbfs / 20);
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<std::int16_t>(std::clamp(
        std::lround(amplitude *
                    std::sin(2 * std::numbers::pi * 1000 * static_cast<double>(i) / 44100)),
        -32768L, 32767L));
  return s;
}

Samples Join(std::initializer_list<Samples> parts) {
  Samples all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Its place in the recorder's list: the 24 clips, then the groups'.
int IndexOfClip(std::int32_t numara) {
  // In the first table the place in the list is the index itself; the second table follows it, so
  // its indexes are shifted by the first one's size.
  for (std::size_t i = 0; i < std::size(kSesParcalari); ++i)
    if (kSesParcalari[i].Numara == numara) return static_cast<int>(i);
  for (std::size_t i = 0; i < std::size(kEkSesParcalari); ++i)
    if (kEkSesParcalari[i].Parca.Numara == numara)
      return static_cast<int>(std::size(kSesParcalari) + i);
  // A number in neither table has no place in the list.
  return -1;
}

// Each test first sets the input device and any files, then calls Open, chooses a clip by its
// number and presses the buttons. Time passes only through sim::Advance and RunTo, so the moments
// checked are exact.
class Recorder : public ProgramTest {
 protected:
  void SetUp() override {
    // The base's SetUp comes first; then the application data is led into the test's own
    // directory, where the pack can be inspected.
    ProgramTest::SetUp();
    sim::SetAppDataDir((dir() / "AppData").string());
  }
  // Where a take goes while the name in the window is left as it is offered.
  fs::path Pack() const { return dir() / "AppData" / "BeLMoRa RazI" / "Sesler" / "Benim sesim"; }
  // A file of the pack as given.
  void PackFile(const std::string& name, const wave::Bytes& bytes) const {
    // The pack's folder does not exist until something is put into it.
    fs::create_directories(Pack());
    WriteFile(Pack() / name, std::string(bytes.begin(), bytes.end()));
  }
  static std::string State() { return plat::Utf8(frmKayit->lblDurum->Caption); }
  // Started past the first minute; the recorder opened from "Ses...".
  void Open(plat::TDateTime at = At(14, 20, 5)) {
    Store("1", "0", "0");
    Start(At(14, 19, 50));
    RunTo(at);
    // The menu entry is found by its object and not by a fixed number, so entries added before it
    // do no harm.
    const auto& items = frmAna->TrayPopup->Items;
    ChooseFromTrayMenu(
        static_cast<int>(std::find(items.begin(), items.end(), frmAna->Ses1) - items.begin()));
    frmSes->btnKendiSesim->Click();
    // A fatal assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(frmKayit->Visible());
  }
  static void Choose(std::int32_t numara) {
    frmKayit->cmbParca->SetItemIndex(IndexOfClip(numara));
    // The window follows a new choice on a timer; without this wait State could still tell of the
    // clip before.
    sim::Advance(300);
  }
};

TEST_F(Recorder, ATakeLandsInTheUsersPackTrimmedLevelledAndWhole) {
  // The long silence at the end keeps the input running past the moment when the take stops by
  // itself.
  sim::SetSoundInput(Join({Silence(500), Tone(800, -32), Silence(6000)}));
  Open();
  Choose(1);
  EXPECT_EQ(plat::Utf8(frmKayit->mmoMetin->Caption), "bir");
  EXPECT_EQ(State(), "Kaydedilmedi");
  frmKayit->btnKayit->Click();
  EXPECT_TRUE(frmKayit->Kaydediyor());
  EXPECT_EQ(State(), "Kaydediliyor: 0 / 2 saniye");
  // There is nothing to be played while the take runs.
  EXPECT_FALSE(frmKayit->btnDinle->Enabled());
  // It stops by itself: the clip's 2 s and the room for silence at its ends.
  sim::Advance(4500);
  EXPECT_FALSE(frmKayit->Kaydediyor());

  // The limit of 1 MiB is ample: 2 s of 16-bit mono are 176400 bytes and a header.
  const auto file = plat::ReadWholeFile((Pack() / "1.wav").string(), 1 << 20);
  ASSERT_EQ(file.Error, 0);
  // The take is written beside the file under this name and then put in its place; nothing of it
  // may stay behind.
  EXPECT_FALSE(fs::exists(Pack() / "1.wav.new"));
  const plat::TWaveCheck wave = plat::CheckWave(file.Bytes, 2000);
  // The offset and size used below mean something only if the check passed.
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave.SamplesPerSec, 44100u);
  EXPECT_EQ(wave.Channels, 1u);
  // The tone and a 10 ms block of margin at each end, no more.
  EXPECT_EQ(wave.LengthMs, 820);
  // Two bytes a sample, as the clip is 16-bit mono.
  Samples clip(wave.DataSize / 2);
  std::memcpy(clip.data(), file.Bytes.data() + wave.DataOffset, wave.DataSize);
  // A sine with a peak of -32 dBFS has an RMS of about -35, so levelling must add some 15 dB. Its
  // peak then lies near -17 dBFS, well below the ceiling.
  double sum = 0;
  int peak = 0;
  for (const auto v : clip) {
    sum += static_cast<double>(v) * v;
    peak = std::max(peak, std::abs(int{v}));
  }
  EXPECT_NEAR(20 * std::log10(std::sqrt(sum / static_cast<double>(clip.size())) / 32768), -20, 0.5);
  EXPECT_LE(peak, 23197);  // -3 dBFS
  EXPECT_EQ(State(), "0,8 saniye");

  // "Dinle" plays the take from memory.
  frmKayit->btnDinle->Click();
  ASSERT_FALSE(sim::Sounds().empty());
  EXPECT_EQ(sim::Sounds().back().Data, file.Bytes);
  sim::Advance(1000);
  // A full disk under the next take leaves the one there whole.
  sim::SetSoundInput(Join({Silence(200), Tone(300, -20), Silence(6000)}));
  // Set before the take starts, so that it is the take's own write that fails.
  sim::FailFileOp(sim::FileOp::Write, 101);
  frmKayit->btnKayit->Click();
  sim::Advance(4500);
  EXPECT_THAT(State(), ::testing::StartsWith("Kayıt yazılamadı (hata 112): "));
  // The failed take must leave the bytes of the earlier one as they were, which writing straight
  // into 1.wav could not promise.
  EXPECT_EQ(plat::ReadWholeFile((Pack() / "1.wav").string(), 1 << 20).Bytes, file.Bytes);
  EXPECT_FALSE(fs::exists(Pack() / "1.wav.new"));
  // The pack is among the voices when the "Ses..." window is back in front.
  frmKayit->Close();
  EXPECT_THAT(frmSes->cmbSes->Items, ::testing::Contains(plat::Ansi("Benim sesim")));
}

TEST_F(Recorder, DinlePlaysAFileOnlyOnceCheckedAtTheClocksLevelAndTellsWhyNot) {
  // Half a second is 44100 bytes of samples, so the 2000 bytes kept below end far inside them.
  const wave::Bytes whole = wave::Image(wave::Pcm(1, 44100, 16), 500);
  // A download cut short: the header claims the samples the file lacks.
  PackFile("100.wav", wave::Bytes(whole.begin(), whole.begin() + 2000));
  PackFile("10.wav", whole);
  // Written before Open, so that the program starts with this level.
  WriteFile(dir() / EkAyarDosyaAdi, "[Ses]\r\nDuzey=50\r\n");
  Open();
  Choose(100);
  EXPECT_EQ(State(), "100.wav: bozuk");
  const auto sounds = sim::Sounds().size();
  frmKayit->btnDinle->Click();
  // An unchanged count proves that the damaged file was not handed to the player at all; the state
  // goes on telling why.
  EXPECT_EQ(sim::Sounds().size(), sounds);
  EXPECT_EQ(State(), "100.wav: bozuk");
  Choose(10);
  EXPECT_EQ(State(), "0,5 saniye");
  frmKayit->btnDinle->Click();
  ASSERT_EQ(sim::Sounds().size(), sounds + 1);
  // Dinle uses the level set in the file, so what is played is the scaled image and not the bytes
  // on the disk.
  EXPECT_EQ(sim::Sounds().back().Data, *plat::ScaledWave(whole, 50));
  EXPECT_EQ(sim::BrokenMemoryPlays(), 0);
}

TEST_F(Recorder, WhileDinlePlaysTheClockCountsItAsSpeakingAndNoTakeStarts) {
  PackFile("100.wav", wave::Image(wave::Pcm(1, 44100, 16), 1500));
  sim::SetSoundInput(Silence(100));
  Open();
  Choose(100);
  ASSERT_TRUE(frmKayit->btnKayit->Enabled());
  frmKayit->btnDinle->Click();
  EXPECT_TRUE(frmAna->Konusuyor());
  EXPECT_FALSE(frmKayit->btnKayit->Enabled());
  EXPECT_FALSE(frmKayit->btnDinle->Enabled());
  // Even if the click reaches the disabled button, no take may start: it would record the clip
  // being played.
  frmKayit->btnKayit->Click();
  EXPECT_FALSE(frmKayit->Kaydediyor());
  // Nor does "Ses..." cut it.
  EXPECT_FALSE(frmAna->CumleyiDinlet("", 100));
  // The clip lasts 1500 ms, so it is over by now. The buttons follow on the window's timer, hence
  // the further wait before they are checked.
  sim::Advance(1600);
  EXPECT_FALSE(frmAna->Konusuyor());
  sim::Advance(250);
  EXPECT_TRUE(frmKayit->btnKayit->Enabled());
  EXPECT_TRUE(frmKayit->btnDinle->Enabled());
}

TEST_F(Recorder, ATakeIntoThePackInUseIsWhatTheClockSaysNext) {
  // The pack in use must hold a clip before the program starts, so that the take has an older one
  // to replace.
  PackFile("100.wav", wave::Image(wave::Pcm(1, 44100, 16), 500));
  WriteFile(dir() / EkAyarDosyaAdi, "[Ses]\r\nPaket=Benim sesim\r\n");
  sim::SetSoundInput(Join({Silence(300), Tone(700, -20), Silence(6000)}));
  Open();
  Choose(100);
  frmKayit->btnKayit->Click();
  sim::Advance(4500);
  ASSERT_FALSE(frmKayit->Kaydediyor());
  const auto take = plat::ReadWholeFile((Pack() / "100.wav").string(), 1 << 20).Bytes;
  // The count before the request is also the index of the first sound after it.
  const auto sounds = sim::Sounds().size();
  ChooseFromTrayMenu(0);  // "Saati Söyle..!"
  sim::Advance(1000);
  ASSERT_GT(sim::Sounds().size(), sounds);
  // The time begins with clip 100, and its bytes must be those of the new take without a restart
  // or a new choice of pack.
  EXPECT_EQ(sim::Sounds()[sounds].Data, take);
}

TEST_F(Recorder, ATakeTooQuietOrClippedReplacesNothingAndDinlePlaysTheFileStill) {
  const wave::Bytes good = wave::Image(wave::Pcm(1, 44100, 16), 500);
  PackFile("100.wav", good);
  const struct {
    Samples Input;
    const char* Told;
  } cases[] = {
      {Join({Silence(300), Tone(500, -70), Silence(300)}), "Çok sessiz: daha yakından konuşun"},
      {Join({Silence(300), Tone(500, 3), Silence(300)}),
       "Çok yüksek, ses bozuldu: biraz uzaktan konuşun"},
  };
  Open();
  Choose(100);
  // Both takes run in the same window over the same file, so a refused one may leave nothing
  // behind that spoils the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Told);
    sim::SetSoundInput(c.Input);
    // Pressed again, it stops.
    frmKayit->btnKayit->Click();
    // The input lasts 1100 ms, so all of it is in when the second press comes, and the clip's
    // limit has not yet stopped the take.
    sim::Advance(1200);
    frmKayit->btnKayit->Click();
    EXPECT_FALSE(frmKayit->Kaydediyor());
    sim::Advance(300);
    EXPECT_EQ(State(), c.Told);
    EXPECT_EQ(plat::ReadWholeFile((Pack() / "100.wav").string(), 1 << 20).Bytes, good);
    frmKayit->btnDinle->Click();
    // A refused take is not kept for listening: Dinle goes back to the file in the pack.
    EXPECT_EQ(sim::Sounds().back().Data, good);
    // Lets the 500 ms clip end, as no take can start while it plays.
    sim::Advance(1000);
  }
}

TEST_F(Recorder, EscOrTheCloseButtonCancelsATakeAndEnterStartsAndStopsOne) {
  const auto take = Join({Silence(300), Tone(800, -20), Silence(300)});
  Open();
  Choose(100);
  for (const bool esc : {true, false}) {
    SCOPED_TRACE(esc ? "Esc" : "close");
    sim::SetSoundInput(take);
    // The pass before closed the window, so it is shown again.
    frmKayit->Show();
    sim::PressDialogKey(plat::VK_RETURN_);
    EXPECT_TRUE(frmKayit->Kaydediyor());
    // By now the whole word has been recorded. What is cancelled would have made a good clip, as
    // the same input does at the end of this test.
    sim::Advance(1500);
    if (esc)
      sim::PressDialogKey(plat::VK_ESCAPE_);
    else
      frmKayit->Close();
    EXPECT_FALSE(frmKayit->Visible());
    EXPECT_FALSE(frmKayit->Kaydediyor());
    // Long enough for the take to have stopped by itself, had it gone on unseen and written its
    // file late.
    sim::Advance(5000);
    EXPECT_FALSE(fs::exists(Pack() / "100.wav"));
  }
  sim::SetSoundInput(take);
  frmKayit->Show();
  sim::PressDialogKey(plat::VK_RETURN_);
  sim::Advance(1500);
  // The second Enter ends the take and keeps it, where Esc and closing drop it.
  sim::PressDialogKey(plat::VK_RETURN_);
  EXPECT_FALSE(frmKayit->Kaydediyor());
  EXPECT_TRUE(fs::exists(Pack() / "100.wav"));
  EXPECT_EQ(State(), "0,8 saniye");
  EXPECT_EQ(plat::Utf8(frmKayit->lblTuslar->Caption),
            "Enter kaydı başlatır ve bitirir; Esc kaydı iptal eder, pencereyi kapatır.");
}

// The everyday wording's and the date's clips follow the 24, each under its
// group with the longest it may be; a take of one lands in its own file.
TEST_F(Recorder, ListsTheGroupsClipsUnderTheirNamesAndRecordsThemAsTheOthers) {
  sim::SetSoundInput(Join({Silence(200), Tone(600, -20), Silence(6000)}));
  Open();
  const auto& items = frmKayit->cmbParca->Items;
  // The size is settled first, because fixed places in the list are read below.
  ASSERT_EQ(items.size(), std::size(kSesParcalari) + std::size(kEkSesParcalari));
  EXPECT_EQ(plat::Utf8(items[23]), "Zaman akıp gidiyor.");
  EXPECT_EQ(plat::Utf8(items[24]), "Günlük konuşma: Saat, (en çok 2 sn)");
  EXPECT_EQ(plat::Utf8(items[IndexOfClip(1212)]), "Günlük konuşma: ikiyi, (en çok 2 sn)");
  EXPECT_EQ(plat::Utf8(items[IndexOfClip(1300)]), "Tarih: Bugün, (en çok 2 sn)");
  EXPECT_EQ(plat::Utf8(items.back()), "Tarih: doksan, (en çok 2 sn)");

  Choose(1212);
  EXPECT_EQ(plat::Utf8(frmKayit->mmoMetin->Caption), "ikiyi,");
  EXPECT_EQ(State(), "Kaydedilmedi");
  frmKayit->btnKayit->Click();
  EXPECT_EQ(State(), "Kaydediliyor: 0 / 2 saniye");
  sim::Advance(4500);
  EXPECT_FALSE(frmKayit->Kaydediyor());
  EXPECT_EQ(State(), "0,6 saniye");
  // Loaded as a pack from the disk, which shows that the file's name leads back to number 1212.
  // Its length is the 600 ms tone with 10 ms at each end.
  const TSesPaketi pack = SesPaketiniYukle({"Benim sesim", Pack().string(), true});
  ASSERT_NE(pack.Ses(1212), nullptr);
  EXPECT_EQ(pack.Ses(1212)->SureMs, 620);
}

TEST_F(Recorder, WhileATakeRunsTheWindowShowsItsLevelAndItsSecondsOfTheLimit) {
  // A clip of 15 s: a loud second, a soft one, then silence.
  sim::SetSoundInput(Join({Tone(1000, -6), Tone(1000, -40), Silence(3000)}));
  Open();
  Choose(500);
  EXPECT_EQ(frmKayit->pbDuzey->Position(), 0);
  frmKayit->btnKayit->Click();
  EXPECT_EQ(State(), "Kaydediliyor: 0 / 15 saniye");
  // The checks fall inside the loud second, the soft one and the silence, away from the changes
  // between them. The meter spans 60 dB: -6 dBFS reads 54/60, or 90, and -40 dBFS reads 20/60, or
  // 33. The seconds shown are the full ones only.
  sim::Advance(550);
  EXPECT_EQ(frmKayit->pbDuzey->Position(), 90);
  EXPECT_EQ(State(), "Kaydediliyor: 0 / 15 saniye");
  sim::Advance(1000);
  EXPECT_EQ(frmKayit->pbDuzey->Position(), 33);
  EXPECT_EQ(State(), "Kaydediliyor: 1 / 15 saniye");
  sim::Advance(1000);
  EXPECT_EQ(frmKayit->pbDuzey->Position(), 0);
  EXPECT_EQ(State(), "Kaydediliyor: 2 / 15 saniye");
  frmKayit->btnKayit->Click();
  // The meter must not keep the last level once no take runs.
  EXPECT_EQ(frmKayit->pbDuzey->Position(), 0);
}

TEST_F(Recorder, ThePackAndTheClipAreFixedForTheLengthOfATake) {
  sim::SetSoundInput(Join({Silence(300), Tone(800, -20), Silence(6000)}));
  Open();
  Choose(100);
  frmKayit->btnKayit->Click();
  EXPECT_FALSE(frmKayit->txtAd->Enabled());
  EXPECT_FALSE(frmKayit->cmbParca->Enabled());
  // A name typed meanwhile, and another clip chosen, change nothing.
  frmKayit->txtAd->SetText(plat::Ansi("..\\..\\..\\Kacak"));
  frmKayit->cmbParca->SetItemIndex(IndexOfClip(10));
  sim::Advance(4500);
  ASSERT_FALSE(frmKayit->Kaydediyor());
  EXPECT_TRUE(fs::exists(Pack() / "100.wav"));
  EXPECT_FALSE(fs::exists(Pack() / "10.wav"));
  // The name would lead out of the pack's folder, so the whole test directory is searched and not
  // the pack alone.
  for (const auto& entry : fs::recursive_directory_iterator(dir()))
    EXPECT_EQ(entry.path().string().find("Kacak"), std::string::npos) << entry.path();
  EXPECT_TRUE(frmKayit->txtAd->Enabled());
  EXPECT_TRUE(frmKayit->cmbParca->Enabled());
}

TEST_F(Recorder, NoInputDeviceOrOneThatRefusesIsToldAndNothingChanges) {
  const struct {
    // No value stands for a computer without an input device; with samples and a refusal, there is
    // a device but it does not open.
    std::optional<Samples> Input;
    int Refusal;
    const char* Told;
  } cases[] = {
      {std::nullopt, 0,
       "Ses girişi yok ya da açılamıyor (hata 2): bir mikrofon bağlayıp yeniden deneyin."},
      {Silence(100), 4,
       "Ses girişi yok ya da açılamıyor (hata 4): bir mikrofon bağlayıp yeniden deneyin."},
  };
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Told);
    sim::SetSoundInput(c.Input, c.Refusal);
    frmKayit->btnKayit->Click();
    EXPECT_FALSE(frmKayit->Kaydediyor());
    EXPECT_EQ(State(), c.Told);
    // The button offers to start again, so the user can retry once a microphone is connected.
    EXPECT_EQ(plat::Utf8(frmKayit->btnKayit->Caption), "Kayda &başla");
    // A take that never began may not even create the pack's folder.
    EXPECT_FALSE(fs::exists(Pack()));
    EXPECT_THAT(BoxTexts(), ::testing::IsEmpty());
  }
}

TEST_F(Recorder, ADeviceThatFallsSilentOrFailsEndsTheTakeWithAMessageAndTheClockSpeaks) {
  const struct {
    int Fault;                           // from 1 s into the take
    std::uint64_t StillAtMs, EndedByMs;  // from its start
    const char* Told;
  } cases[] = {
      // Unplugged, or the computer asleep: the clip's 2 s, the room for
      // silence and the margin pass by the clock.
      {0, 6700, 7300,
       "Ses girişinden ses gelmiyor: kayıt durdu, yazılmadı. Mikrofonu denetleyip yeniden "
       "deneyin."},
      // A buffer the device refuses.
      {11, 1000, 1200,
       "Ses girişi kayıt sırasında durdu (hata 11): kayıt yazılmadı. Mikrofonu denetleyip "
       "yeniden deneyin."},
  };
  Open();
  Choose(100);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Told);
    sim::SetSoundInput(Join({Silence(300), Tone(800, -20), Silence(6000)}));
    frmKayit->btnKayit->Click();
    sim::Advance(1000);
    // The device fails in the middle of a running take. With 0 it just stops delivering and
    // reports no error, so only the passing of time can end the take.
    sim::FailSoundInput(c.Fault);
    // Both times in the table count from the start of the take, of which 1000 ms are gone. For the
    // second case nothing is left to wait here.
    sim::Advance(c.StillAtMs - 1000);
    EXPECT_TRUE(frmKayit->Kaydediyor());
    sim::Advance(c.EndedByMs - c.StillAtMs);
    EXPECT_FALSE(frmKayit->Kaydediyor());
    EXPECT_EQ(State(), c.Told);
    EXPECT_EQ(plat::Utf8(frmKayit->btnKayit->Caption), "Kayda &başla");
    EXPECT_FALSE(fs::exists(Pack() / "100.wav"));
    // The clock is silent during a take, so a take that had not really ended would show here as a
    // missing voice.
    const auto sounds = sim::Sounds().size();
    ChooseFromTrayMenu(0);  // "Saati Söyle..!"
    sim::Advance(1000);
    EXPECT_THAT(Clips(sounds), ::testing::Contains("#100"));
    // Moves past the minute, as a second request within the same one would be refused.
    sim::Advance(61000);
  }
}

TEST_F(Recorder, TheClockKeepsItsVoiceWhileATakeIsRecordedAndSpeaksAgainAfter) {
  sim::SetSoundInput(Silence(100));
  Open();
  Choose(500);  // 15 s
  frmKayit->btnKayit->Click();
  const auto sounds = sim::Sounds().size();
  ChooseFromTrayMenu(0);  // "Saati Söyle..!"
  sim::Advance(5000);
  EXPECT_TRUE(frmKayit->Kaydediyor());
  // The request is dropped while the microphone is open; otherwise the clock's voice would be
  // recorded into the clip.
  EXPECT_THAT(Clips(sounds), ::testing::IsEmpty());
  frmKayit->btnKayit->Click();
  RunTo(At(14, 21, 30));
  ChooseFromTrayMenu(0);
  sim::Advance(15000);
  // Counted from before the first request, so the list also shows that it was not made up for
  // later. 14:21 is put together from 10 and 4, then 20 and 1.
  EXPECT_EQ(Clips(sounds), (std::vector<std::string>{"#100", "#10", "#4", "#20", "#1", "#501"}));
}

TEST_F(Recorder, RequestsHeldByATakeAreNotCountedAndNothingPlaysMeanwhile) {
  sim::SetSoundInput(Silence(100));
  Open();
  Choose(500);  // 15 s
  frmKayit->btnKayit->Click();
  ASSERT_TRUE(frmKayit->Kaydediyor());
  const auto sounds = sim::Sounds().size();
  // The second within the minute would be refused aloud.
  ChooseFromTrayMenu(0);
  sim::Advance(2000);
  ChooseFromTrayMenu(0);
  sim::Advance(2000);
  // The take must still be running, or the silence checked next would prove nothing.
  EXPECT_TRUE(frmKayit->Kaydediyor());
  EXPECT_THAT(Clips(sounds), ::testing::IsEmpty());
  frmKayit->btnKayit->Click();
  // Nothing was said: the first request after the take is answered.
  ChooseFromTrayMenu(0);
  sim::Advance(1000);
  // The time itself and not the refusal: requests made during the take did not count towards the
  // limit within the minute.
  EXPECT_THAT(Clips(sounds), ::testing::ElementsAre("#100"));
}

TEST_F(Recorder, NoChimePlaysWhileATakeIsRecordedAndTheNextOneDoes) {
  // Written before Open, so that the program starts with the chime and the quarters on.
  WriteFile(dir() / EkAyarDosyaAdi, "[Zil]\r\nSes=Ding-dong\r\n[Takvim]\r\nCeyrekler=1\r\n");
  sim::SetSoundInput(Silence(100));
  Open(At(14, 29, 50));
  Choose(500);  // 15 s: over the chime's start at 14:29:58 and the minute
  frmKayit->btnKayit->Click();
  const auto sounds = sim::Sounds().size();
  RunTo(At(14, 30, 20));
  // The take has ended by itself, and neither the chime nor the time of 14:30 is made up for
  // afterwards.
  EXPECT_FALSE(frmKayit->Kaydediyor());
  EXPECT_THAT(Clips(sounds), ::testing::IsEmpty());
  RunTo(At(14, 45, 5));
  const std::string dingDong = "#" + std::to_string(kYerlesikZiller[0].Kaynak);
  EXPECT_THAT(Clips(sounds), ::testing::Contains(dingDong));
  // Counted from the start of the take, so 14:30 would be listed here had it been spoken at any
  // moment since.
  EXPECT_THAT(SpokenMinutes(sounds), ::testing::ElementsAre("14:45"));
}

}  // namespace
