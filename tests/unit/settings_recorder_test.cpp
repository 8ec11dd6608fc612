// The recorder's processing of a take: silence trimmed at the two ends
// only, the level of the built-in clips, the state the user reads, the cut
// at the clip's limit and the WAVE image that a pack holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "platform/text.h"
#include "platform/wave.h"
#include "settings/Kaydedici.h"

namespace {

using Samples = std::vector<std::int16_t>;

// The samples of `ms` milliseconds.
constexpr std::size_t N(std::size_t ms) { return ms * kKayitHizi / 1000; }

Samples Silence(std::size_t ms) { return Samples(N(ms), 0); }

// A sine of 1000 Hz at `dbfs` peak (0 dB is full scale, beyond it clips).
Samples Tone(std::size_t ms, double dbfs) {
  Samples s(N(ms));
  const double amplitude = 32768 * std::pow(10.0, dbfs / 20);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double v =
        amplitude * std::sin(2 * std::numbers::pi * 1000 * static_cast<double>(i) / kKayitHizi);
    s[i] = static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
  }
  return s;
}

Samples Join(std::initializer_list<Samples> parts) {
  Samples all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

double RmsDb(const Samples& s) {
  double sum = 0;
  for (const auto v : s) sum += static_cast<double>(v) * v;
  return 20 * std::log10(std::sqrt(sum / static_cast<double>(s.size())) / 32768);
}

int Peak(const Samples& s) {
  int peak = 0;
  for (const auto v : s) peak = std::max(peak, std::abs(int{v}));
  return peak;
}

constexpr int kCeiling = 23197;  // -3 dBFS

TEST(Kaydedici, TrimsTheSilenceAtBothEndsOnly) {
  // 300 ms of silence, a word, a stop of 150 ms inside it, the rest of it, 400 ms of silence.
  const Samples take =
      Join({Silence(300), Tone(200, -12), Silence(150), Tone(250, -12), Silence(400)});
  const TAralik range = SessizUclar(take);
  // One 10 ms block of margin kept at each end.
  EXPECT_EQ(range.Bas, N(290));
  EXPECT_EQ(range.Son, N(910));

  const TKayit kayit = KaydiIsle(take, 2000);
  EXPECT_EQ(kayit.Durum, TKayitDurumu::Hazir);
  EXPECT_EQ(kayit.SureMs, 620);
  ASSERT_EQ(kayit.Ornekler.size(), N(620));
  // The stop inside stays silence, where it was.
  EXPECT_TRUE(std::all_of(kayit.Ornekler.begin() + N(220), kayit.Ornekler.begin() + N(360),
                          [](std::int16_t s) { return s == 0; }));
  EXPECT_EQ(plat::Utf8(KayitDurumuMetni(kayit)), "0,6 saniye");
}

TEST(Kaydedici, TheMeterReadsABlocksPeakInDecibelsOverSixty) {
  const struct {
    Samples Block;
    int Reading;
  } cases[] = {
      {Silence(100), 0},   {Tone(100, -70), 0}, {Tone(100, -60), 0},        {Tone(100, -30), 50},
      {Tone(100, -6), 90}, {Tone(100, 0), 100}, {Samples(10, -32768), 100},
  };
  for (const auto& c : cases) EXPECT_EQ(DuzeyOlcusu(c.Block), c.Reading);
  EXPECT_EQ(DuzeyOlcusu({}), 0);
}

TEST(Kaydedici, AClickInTheSilenceIsNoStart) {
  Samples take = Join({Silence(300), Tone(500, -12), Silence(300)});
  std::fill_n(take.begin() + N(100), N(5), 20000);  // 5 ms, in one block
  EXPECT_EQ(SessizUclar(take).Bas, N(290));
}

TEST(Kaydedici, LevelsSpeechToMinus20DbfsRmsUnderAMinus3DbfsPeak) {
  for (const double dbfs : {-30.0, -12.0, -1.0}) {
    const TKayit kayit = KaydiIsle(Join({Silence(200), Tone(800, dbfs), Silence(200)}), 2000);
    EXPECT_EQ(kayit.Durum, TKayitDurumu::Hazir) << dbfs;
    // A sine's RMS lies 3 dB under its peak: -20 dBFS RMS is a peak of -17 dBFS.
    EXPECT_NEAR(RmsDb(kayit.Ornekler), -20, 0.2) << dbfs;
    EXPECT_LE(Peak(kayit.Ornekler), kCeiling) << dbfs;
  }
  // A peak far above the speech holds the gain down: it lands on the ceiling.
  Samples spiky = Join({Silence(200), Tone(800, -40), Silence(200)});
  spiky[N(500)] = 30000;
  const TKayit kayit = KaydiIsle(spiky, 2000);
  EXPECT_EQ(Peak(kayit.Ornekler), kCeiling);
  EXPECT_LT(RmsDb(kayit.Ornekler), -25);
  EXPECT_DOUBLE_EQ(DuzeyKazanci(Silence(10)), 1);
}

TEST(Kaydedici, SaysWhenATakeIsNoGood) {
  struct Case {
    const char* name;
    Samples take;
    TKayitDurumu state;
    const char* text;
  };
  Samples noise(N(2000));
  for (std::size_t i = 0; i < noise.size(); ++i)
    noise[i] = static_cast<std::int16_t>(i % 7 * 10 - 30);
  const Case cases[] = {
      {"nothing recorded", {}, TKayitDurumu::Yok, "Kaydedilmedi"},
      {"silence only", Silence(2000), TKayitDurumu::CokSessiz, "Çok sessiz: daha yakından konuşun"},
      {"the room's noise only", noise, TKayitDurumu::CokSessiz,
       "Çok sessiz: daha yakından konuşun"},
      {"a very quiet word", Join({Silence(200), Tone(500, -44), Silence(200)}),
       TKayitDurumu::CokSessiz, "Çok sessiz: daha yakından konuşun"},
      {"a clipped word", Join({Silence(200), Tone(500, 6), Silence(200)}), TKayitDurumu::Kirpik,
       "Çok yüksek, ses bozuldu: biraz uzaktan konuşun"},
      {"a word at full scale, not past it", Join({Silence(200), Tone(500, -0.01), Silence(200)}),
       TKayitDurumu::Hazir, "0,5 saniye"},
  };
  for (const Case& c : cases) {
    const TKayit kayit = KaydiIsle(c.take, 2000);
    EXPECT_EQ(kayit.Durum, c.state) << c.name;
    EXPECT_EQ(plat::Utf8(KayitDurumuMetni(kayit)), c.text) << c.name;
    if (!kayit.Ornekler.empty()) {
      EXPECT_LE(Peak(kayit.Ornekler), kCeiling) << c.name;
    }
  }
  EXPECT_TRUE(KaydiIsle(Silence(2000), 2000).Ornekler.empty());
}

TEST(Kaydedici, CutsATakeAtItsClipsLimit) {
  const TKayit kayit = KaydiIsle(Join({Silence(500), Tone(3000, -12), Silence(500)}), 2000);
  EXPECT_EQ(kayit.SureMs, 2000);
  EXPECT_EQ(kayit.Ornekler.size(), N(2000));
  EXPECT_EQ(plat::CheckWave(plat::WaveImage(kayit.Ornekler, kKayitHizi), 2000).Fault,
            plat::TWaveFault::None);
}

TEST(Kaydedici, WritesAWaveImageThatPassesTheCheck) {
  const Samples samples = {0, 1, -1, 32767, -32768, 1234};
  const auto image = plat::WaveImage(samples, kKayitHizi);
  ASSERT_EQ(image.size(), 44u + 12);
  const std::uint8_t header[] = {'R', 'I', 'F',  'F',  48,  0,   0,    0,    'W', 'A', 'V',
                                 'E', 'f', 'm',  't',  ' ', 16,  0,    0,    0,   1,   0,
                                 1,   0,   0x44, 0xAC, 0,   0,   0x88, 0x58, 1,   0,   2,
                                 0,   16,  0,    'd',  'a', 't', 'a',  12,   0,   0,   0};
  EXPECT_TRUE(std::equal(std::begin(header), std::end(header), image.begin()));
  EXPECT_EQ(image[44 + 6], 0xFF);  // 32767, little-endian
  EXPECT_EQ(image[44 + 7], 0x7F);
  EXPECT_EQ(image[44 + 9], 0x80);  // -32768

  const auto check = plat::CheckWave(image, 1);
  EXPECT_EQ(check.Fault, plat::TWaveFault::None);
  EXPECT_EQ(check.SamplesPerSec, kKayitHizi);
  EXPECT_EQ(check.DataSize, 12u);

  const TKayit kayit = KaydiIsle(Join({Silence(100), Tone(1250, -12), Silence(100)}), 2000);
  EXPECT_EQ(plat::CheckWave(plat::WaveImage(kayit.Ornekler, kKayitHizi), 2000).LengthMs,
            kayit.SureMs);
  EXPECT_EQ(plat::Utf8(KayitDurumuMetni(kayit)), "1,3 saniye");
}

}  // namespace
