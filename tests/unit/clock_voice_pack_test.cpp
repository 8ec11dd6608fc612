// The clock speaking with a voice pack: each clip from the pack where it
// passed its check, else the built-in one; each step as long as its clip
// plus the gap; the idle clip's guard as long as the pack's; the voice's
// level on every clip; one report at start of what failed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/Torvi.h"
#include "app/Torvi_state.h"
#include "platform/kernel.h"
#include "platform/sound.h"
#include "platform/voice_player.h"
#include "program_fixture.h"
#include "settings/Ayarlar_ini.h"
#include "settings/SesKaynagi.h"
#include "settings/SesParcalari.h"
#include "wave_images.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Clip = std::pair<std::string, std::uint64_t>;  // what played, ms after the start

class VoicePack : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    sim::SetAppDataDir((dir() / "AppData").string());
  }

  fs::path PackFolder(const std::string& name) const {
    return dir() / "AppData" / "BeLMoRa RazI" / "Sesler" / name;
  }
  // Clip `numara` of a pack: `ms` long, mono, 8 kHz, each sample telling
  // which file it came from (numara + 1000; 8-bit: numara % 200 + 20).
  static wave::Bytes PackClip(int numara, std::uint32_t ms, std::uint16_t bits = 16) {
    const wave::Format f = wave::Pcm(1, 8000, bits);
    wave::Bytes samples;
    for (std::uint32_t i = 0; i < 8 * ms; ++i)
      wave::Put(samples, bits == 8 ? numara % 200 + 20 : numara + 1000, bits / 8);
    return wave::Riff({wave::Chunk("fmt ", wave::FormatBody(f)), wave::Chunk("data", samples)});
  }
  // Writes the pack's files (number: bytes) and names it in the INI file.
  void Pack(const std::string& name, const std::map<int, wave::Bytes>& files,
            const std::string& more = "") {
    fs::create_directories(PackFolder(name));
    for (const auto& [numara, bytes] : files) {
      WriteFile(PackFolder(name) / (std::to_string(numara) + ".wav"),
                std::string(bytes.begin(), bytes.end()));
      written_[bytes] = numara;
    }
    WriteFile(dir() / EkAyarDosyaAdi, "[Ses]\r\nPaket=" + name + "\r\n" + more);
  }

  // A sound as "#100" (the built-in resource) or "pack 100" (a pack's file
  // as written).
  std::string What(const sim::SoundCall& s) const {
    if (!s.Name.empty()) return s.Name;
    const auto it = written_.find(s.Data);
    return it == written_.end() ? "?" : "pack " + std::to_string(it->second);
  }
  std::vector<Clip> Heard(std::uint64_t from, std::size_t fromSound = 0) const {
    std::vector<Clip> clips;
    for (std::size_t i = fromSound; i < sim::Sounds().size(); ++i)
      clips.emplace_back(What(sim::Sounds()[i]), sim::Sounds()[i].At - from);
    return clips;
  }

  // The main window alone, its INI file read, the sequencer on exact timers.
  void Window() {
    sim::SetTiming(sim::Timing{});
    sim::SetWallClock(At(14, 20, 0));
    app().CreateForm(frmAna);
    frmAna->tmrTray->SetEnabled(false);
    AyarKaydi.BalonGoster = "0";
    AyarKaydi.Sessiz = "0";
    SaatOnlar = "1";
    SaatBirler = "4";
    DakikaOnlar = "2";
    DakikaBirler = "0";
  }

  std::map<wave::Bytes, int> written_;
};

TEST_F(VoicePack, EachStepLastsItsClipPlusTheGapAndAMissingClipKeepsTheBuiltInTiming) {
  // Longer and shorter than the built-in clips (1000, 340, 610, 4000 ms);
  // "20" is missing and comes from the built-in voice with its 610 ms.
  Pack("Annem", {{100, PackClip(100, 1500)},
                 {10, PackClip(10, 200)},
                 {4, PackClip(4, 1900)},
                 {501, PackClip(501, 3000)}});
  Window();
  const std::uint64_t start = sim::Now();
  frmAna->SaatiBildir();
  sim::Advance(9059);
  EXPECT_TRUE(frmAna->tmrSaatOku->Enabled());
  EXPECT_EQ(SesBitisi, plat::TickCount64() - 9059 + 6000 +
                           3000);  // the closing clip's own end, without the gap
  sim::Advance(1);
  EXPECT_FALSE(frmAna->tmrSaatOku->Enabled());
  // The units 0 is not spoken; the pause before the closing clip stays 1000 ms.
  EXPECT_THAT(Heard(start),
              ElementsAre(Clip{"pack 100", 0}, Clip{"pack 10", 1560}, Clip{"pack 4", 1820},
                          Clip{"#20", 3780}, Clip{"pack 501", 6000}));
}

TEST_F(VoicePack, APackWithoutTheEverydayClipsSaysTheTimeFormallyAndTheDateInTheBuiltInVoice) {
  // An old pack: the clips of the formal style only.
  Pack("Annem",
       {{100, PackClip(100, 800)},
        {10, PackClip(10, 300)},
        {4, PackClip(4, 300)},
        {20, PackClip(20, 300)},
        {2, PackClip(2, 300)},
        {501, PackClip(501, 1000)}},
       "Bicim=Gunluk\r\n");
  Window();
  ASSERT_EQ(frmAna->EkAyarlar.Bicim, TKonusmaBicimi::Gunluk);
  std::uint64_t start = sim::Now();
  frmAna->SaatiBildir();
  sim::Advance(15000);
  EXPECT_THAT(Heard(start),
              ElementsAre(Clip{"pack 100", 0}, Clip{"pack 10", 860}, Clip{"pack 4", 1220},
                          Clip{"pack 20", 1580}, Clip{"pack 501", 3300}));
  // Not a word of the date from the pack, its "iki" and "yirmi" neither.
  sim::SetWallClock(plat::EncodeDateTime(2026, 12, 31, 14, 20, 30));
  const auto sounds = sim::Sounds().size();
  start = sim::Now();
  frmAna->TarihiSoyle1Click(frmAna->TarihiSoyle1);
  sim::Advance(15000);
  EXPECT_THAT(Heard(start, sounds),
              ElementsAre(Clip{"#1300", 0}, Clip{"#30", 500}, Clip{"#1", 1150}, Clip{"#1312", 1660},
                          Clip{"#2", 2280}, Clip{"#1331", 2730}, Clip{"#20", 3130},
                          Clip{"#6", 3740}, Clip{"#1324", 4760}));
  // The next time is the pack's again.
  start = sim::Now();
  const auto after = sim::Sounds().size();
  frmAna->SaatiBildir();
  sim::Advance(1000);
  EXPECT_THAT(Heard(start, after), ElementsAre(Clip{"pack 100", 0}, Clip{"pack 10", 860}));
}

TEST_F(VoicePack, APackWithEveryEverydayClipSaysTheEverydayWordingInItsOwnVoice) {
  std::map<int, wave::Bytes> files;
  for (const std::int32_t numara : GrubunSesleri(TSesGrubu::GunlukKonusma))
    files[numara] = PackClip(numara, 400);
  Pack("Annem", files, "Bicim=Gunluk\r\nGunBolumu=0\r\n");
  Window();
  const std::uint64_t start = sim::Now();
  frmAna->SaatiBildir();
  sim::Advance(15000);
  // 14:20 as the built-in voice says it, every clip the pack's.
  EXPECT_THAT(Heard(start), ElementsAre(Clip{"pack 1200", 0}, Clip{"pack 1212", 460},
                                        Clip{"pack 1295", 920}, Clip{"pack 1290", 1380}));
}

TEST_F(VoicePack, TheBuiltInVoiceSaysTheEverydayWording) {
  WriteFile(dir() / EkAyarDosyaAdi, "[Ses]\r\nBicim=Gunluk\r\nGunBolumu=0\r\n");
  Window();
  const std::uint64_t start = sim::Now();
  frmAna->SaatiBildir();
  sim::Advance(15000);
  EXPECT_THAT(Heard(start), ElementsAre(Clip{"#1200", 0}, Clip{"#1212", 490}, Clip{"#1295", 1080},
                                        Clip{"#1290", 1630}));
}

TEST_F(VoicePack, TheGreetingAndTheRefusalLastAsLongAsThePacksClips) {
  Pack("Annem",
       {{502, PackClip(502, 14000)}, {505, PackClip(505, 7000)}, {100, PackClip(100, 900)}});
  Window();
  AcilisModu = true;
  const std::uint64_t start = sim::Now();
  frmAna->SaatiBildir();
  EXPECT_EQ(SelamSuresi, 14060);
  sim::Advance(30000);
  const auto heard = Heard(start);
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(heard[0], (Clip{"pack 502", 0}));
  EXPECT_EQ(heard[1], (Clip{"pack 100", 14060}));

  frmAna->adas1Click(frmAna->adas1);
  frmAna->adas1Click(frmAna->adas1);  // within the minute: refused
  EXPECT_EQ(What(sim::Sounds().back()), "pack 505");
  EXPECT_EQ(SesBitisi, plat::TickCount64() + 7000);
}

TEST_F(VoicePack, TheIntroductionStartsOnSecondZeroAndTheIdleClipGuardsItsOwnLength) {
  // Idle clips of 3.9 s: the guard is 4 s (the built-in voice's 3 s). An
  // idle clip due 3 s before the hour would run into it, so it waits.
  Store("1", "0", "0");
  Pack("Annem", {{506, PackClip(506, 3900)}, {507, PackClip(507, 3900)}});
  Start(At(14, 59, 17));
  RunTo(At(14, 59, 56) + 0.5 / 86400);
  BeklemeSayaci = 274;
  const auto sounds = sim::Sounds().size();
  RunTo(At(15, 0, 20));
  std::vector<std::string> heard;
  for (std::size_t i = sounds; i < sim::Sounds().size(); ++i) {
    const auto& s = sim::Sounds()[i];
    const auto what = What(s);
    if (what == "#100" || what.starts_with("pack 50"))
      heard.push_back((what == "#100" ? what : "idle") + " " +
                      plat::FormatDateTime("hh:mm:ss", WallAt(s.At)));
    if (what == "#100") {
      const auto ms = std::llround(WallAt(s.At) * kMsPerDay) % 1000;
      EXPECT_LE(ms, 20) << "introduction " << ms << " ms after its second";
    }
  }
  EXPECT_THAT(heard, ElementsAre("#100 15:00:00", "idle 15:00:09"));
}

TEST_F(VoicePack, TheBuiltInVoiceKeepsItsThreeSecondIdleGuard) {
  // The same moment without a pack: the 2150 ms clip ends before the hour.
  Store("1", "0", "0");
  Start(At(14, 59, 17));
  RunTo(At(14, 59, 56) + 0.5 / 86400);
  BeklemeSayaci = 274;
  const auto sounds = sim::Sounds().size();
  RunTo(At(15, 0, 1));
  ASSERT_GE(sim::Sounds().size(), sounds + 2);
  EXPECT_THAT(sim::Sounds()[sounds].Name, ::testing::AnyOf("#506", "#507"));
  EXPECT_EQ(plat::FormatDateTime("hh:mm:ss", WallAt(sim::Sounds()[sounds].At)), "14:59:57");
  EXPECT_EQ(sim::Sounds()[sounds + 1].Name, "#100");
}

TEST_F(VoicePack, FailedFilesFallBackOneByOneAndAreToldOnceInOneBalloon) {
  std::map<int, wave::Bytes> files;
  for (const auto& p : kSesParcalari) files[p.Numara] = PackClip(p.Numara, 300);
  files[10] = {'R', 'I', 'F', 'F'};  // damaged
  files[4] = PackClip(4, 2500);      // longer than its limit
  Pack("Annem", files);
  fs::remove(PackFolder("Annem") / "501.wav");  // missing
  Store("4", "0", "0");
  Start(At(14, 19, 50));
  RunTo(At(14, 23, 30));
  const std::string told = "Ses paketi \"Annem\": 3 parça okunamadı, yerleşik ses kullanılıyor.";
  EXPECT_THAT(BalloonTexts(), ElementsAre(told));
  EXPECT_THAT(BoxTexts(), IsEmpty());
  // Kept for the voice window to list, in the table's order.
  ASSERT_EQ(frmAna->Sesler.Sorunlar().size(), 3u);
  EXPECT_EQ(frmAna->Sesler.Sorunlar()[0].Dosya, "4.wav");
  EXPECT_EQ(frmAna->Sesler.Sorunlar()[1].Dosya, "10.wav");
  EXPECT_EQ(frmAna->Sesler.Sorunlar()[2].Dosya, "501.wav");
  std::vector<std::string> minute;
  for (const auto& s : sim::Sounds())
    if (plat::FormatDateTime("hh:mm", WallAt(s.At)) == "14:20") minute.push_back(What(s));
  EXPECT_THAT(minute, ElementsAre("pack 100", "#10", "#4", "pack 20", "#501"));
}

struct MissingCase {
  const char* name;
  const char* told;
};

class MissingPack : public VoicePack, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingPack, IsTheBuiltInVoiceWithItsTimingAndOneReport) {
  // A pack the refused name would reach from the user's folder.
  Pack("Annem", {{100, PackClip(100, 800)}});
  WriteFile(dir() / EkAyarDosyaAdi, std::string("[Ses]\r\nPaket=") + GetParam().name + "\r\n");
  Store("4", "0", "0");
  Start(At(14, 19, 55));
  RunTo(At(14, 20, 15));
  EXPECT_THAT(BalloonTexts(), ElementsAre(GetParam().told));
  EXPECT_THAT(Clips(), ElementsAre("#100", "#10", "#4", "#20", "#501"));
  EXPECT_EQ(frmAna->Sesler.Paket().KlasorAdi, "");
  EXPECT_THAT(BoxTexts(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Names, MissingPack,
    ::testing::Values(
        MissingCase{"Yok", "Ses paketi \"Yok\" bulunamadı, yerleşik ses kullanılıyor."},
        MissingCase{"..\\Sesler\\Annem",
                    "Ses paketi \"..\\Sesler\\Annem\" bulunamadı, yerleşik ses kullanılıyor."}));

TEST_F(VoicePack, TheVoicesLevelScalesPackClipsOfEightAndSixteenBits) {
  Pack("Annem", {{100, PackClip(100, 500, 8)}, {10, PackClip(10, 300, 16)}}, "Duzey=50\r\n");
  Window();
  frmAna->SaatiBildir();
  sim::Advance(2000);
  ASSERT_GE(sim::Sounds().size(), 2u);
  const auto samples = [](const sim::SoundCall& s) {
    const auto layout = plat::ParseWave(s.Data);
    return wave::Bytes(s.Data.begin() + layout->DataOffset,
                       s.Data.begin() + layout->DataOffset + layout->DataSize);
  };
  // 8-bit: 120 is 8 below the silence of 128; half of it, 4 below.
  const auto eight = samples(sim::Sounds()[0]);
  ASSERT_EQ(eight.size(), 4000u);
  EXPECT_EQ(eight.front(), 124);
  // 16-bit: 1010 halved.
  const auto sixteen = samples(sim::Sounds()[1]);
  ASSERT_EQ(sixteen.size(), 4800u);
  EXPECT_EQ(sixteen[0] | sixteen[1] << 8, 505);
  EXPECT_EQ(sim::BrokenMemoryPlays(), 0);
}

TEST_F(VoicePack, ANewChoiceAppliesAtOnceAndDinleSpeaksInTheVoiceAskedFor) {
  Pack("Annem", {{100, PackClip(100, 800)}});
  Pack("Babam", {{100, PackClip(101, 700)}});
  Window();
  EXPECT_EQ(frmAna->Sesler.Paket().KlasorAdi, "Babam");
  frmAna->EkAyarlar.SesPaketi = "Annem";
  frmAna->SesiUygula();
  frmAna->SaatiBildir();
  EXPECT_EQ(sim::Sounds().back().Data, PackClip(100, 800));
  // "Dinle" never cuts a run.
  EXPECT_FALSE(frmAna->CumleyiDinlet("Babam", 100));
  sim::Advance(15000);
  // Nor an idle clip still playing.
  frmAna->SesCal(TSesNo("506"), 2150);
  EXPECT_FALSE(frmAna->CumleyiDinlet("Babam", 100));
  sim::Advance(2150);
  const std::uint64_t start = sim::Now();
  const std::size_t sounds = sim::Sounds().size();
  ASSERT_TRUE(frmAna->CumleyiDinlet("Babam", 40));
  sim::Advance(15000);
  const auto heard = Heard(start, sounds);
  ASSERT_EQ(heard.size(), 5u);
  EXPECT_EQ(sim::Sounds()[sounds].Data, *plat::ScaledWave(PackClip(101, 700), 40));
  EXPECT_EQ(heard[1], (Clip{"#10", 760}));  // a scaled built-in clip after a 700 ms one
  EXPECT_EQ(sim::Sounds()[sounds + 1].Level, 40);
  // The clock's own voice and level afterwards.
  EXPECT_EQ(&frmAna->CalanSes(), &frmAna->Sesler);
  EXPECT_EQ(frmAna->CalanDuzey(), 100);
}

}  // namespace
