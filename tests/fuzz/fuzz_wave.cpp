// The WAVE reader over any file of up to 4096 bytes: what the player finds
// lies inside the file, and a scaled copy keeps its size; what the check
// takes is a format the sound service plays, is what the player finds
// there, and is no longer than the limit. The same bytes as a take of
// the recorder: what it keeps stays under the peak ceiling and makes an
// image that passes the check at its own length.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "fuzz_support.h"
#include "platform/voice_player.h"
#include "platform/wave.h"
#include "settings/Kaydedici.h"
#include "settings/SesParcalari.h"

namespace {

void PlayImage(std::span<const std::uint8_t> image) {
  const auto layout = plat::ParseWave(image);
  if (!layout) return;
  FUZZ_EXPECT(layout->DataOffset + layout->DataSize <= image.size());
  if (const auto scaled = plat::ScaledWave(image, 50)) FUZZ_EXPECT(scaled->size() == image.size());
}

void CheckImage(std::span<const std::uint8_t> image) {
  const plat::TWaveCheck check = plat::CheckWave(image, kSelamSesSiniri);
  if (!check) return;
  FUZZ_EXPECT(check.ImageSize <= image.size());
  FUZZ_EXPECT(check.DataOffset + check.DataSize <= check.ImageSize);
  FUZZ_EXPECT(check.Channels == 1 || check.Channels == 2);
  FUZZ_EXPECT(check.BitsPerSample == 8 || check.BitsPerSample == 16);
  FUZZ_EXPECT(check.SamplesPerSec >= 8000 && check.SamplesPerSec <= 48000);
  FUZZ_EXPECT(check.LengthMs >= 1 && check.LengthMs <= kSelamSesSiniri);
  FUZZ_EXPECT(plat::CheckWave(image, check.LengthMs - 1).Fault == plat::TWaveFault::TooLong);

  const auto kept = image.first(check.ImageSize);
  const auto layout = plat::ParseWave(kept);
  FUZZ_EXPECT(layout);
  FUZZ_EXPECT(layout->DataOffset == check.DataOffset && layout->DataSize == check.DataSize);
  FUZZ_EXPECT(layout->Channels == check.Channels);
  FUZZ_EXPECT(layout->BitsPerSample == check.BitsPerSample);
  if (check.BitsPerSample == 16) {
    const auto scaled = plat::ScaledWave(kept, 50);
    FUZZ_EXPECT(scaled && scaled->size() == kept.size());
  }
}

void CheckTake(std::span<const std::uint8_t> bytes) {
  std::vector<std::int16_t> take(bytes.size() / 2);
  if (!take.empty()) std::memcpy(take.data(), bytes.data(), take.size() * 2);
  const TKayit kayit = KaydiIsle(take, kKisaSesSiniri);
  if (kayit.Ornekler.empty()) return;
  FUZZ_EXPECT(kayit.Ornekler.size() <= take.size());
  FUZZ_EXPECT(std::all_of(kayit.Ornekler.begin(), kayit.Ornekler.end(),
                          [](std::int16_t s) { return std::abs(int{s}) <= 23197; }));
  const auto image = plat::WaveImage(kayit.Ornekler, kKayitHizi);
  FUZZ_EXPECT(plat::CheckWave(image, kKisaSesSiniri).LengthMs == kayit.SureMs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzz::kMaxInput) return -1;
  const std::span<const std::uint8_t> bytes(data, size);
  PlayImage(bytes);
  CheckImage(bytes);
  CheckTake(bytes);
  return 0;
}
