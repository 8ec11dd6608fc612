/*
 * Plays WAVE clips from memory through the asynchronous sound service, scaling a copy first when
 * the level is below 100. PlayFromMemory hands the bytes over, then keeps their owner in playing_
 * and the expected end in ends_, which ReleaseEnded compares with the clock before it calls Stop.
 * The bytes must outlive their playing, so playing_ changes only after a PlaySoundA call has ended
 * the clip before.
 */
#include "platform/voice_player.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/sound.h"

namespace plat {
namespace {

std::uint16_t Le16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ScaledWave(std::span<const std::uint8_t> image,
                                                    int level) {
  const auto layout = ParseWave(image);
  // ParseWave also gives a layout for formats that CheckWave refuses, so the sample width is
  // tested here before anything divides by it.
  if (!layout || layout->FormatTag != 1 ||
      (layout->BitsPerSample != 8 && layout->BitsPerSample != 16))
    return std::nullopt;
  // At most 100 %, so a scaled sample always fits its width.
  const int percent = std::clamp(level, 0, 100);
  const auto scale = [percent](int sample) {
    // The sign comes off before rounding: -3 at 50 % gives (150 + 50) / 100 = 2, returned as -2.
    const int rounded = (std::abs(sample * percent) + 50) / 100;
    return sample < 0 ? -rounded : rounded;
  };
  std::vector<std::uint8_t> copy(image.begin(), image.end());
  const std::size_t bytes = layout->BitsPerSample / 8;
  // Rounded down to whole samples: 5 bytes of 16-bit data count as 4, so copy[at + 1] stays inside
  // the data.
  const std::size_t end = layout->DataOffset + layout->DataSize / bytes * bytes;
  for (std::size_t at = layout->DataOffset; at < end; at += bytes) {
    if (bytes == 1) {
      copy[at] = static_cast<std::uint8_t>(128 + scale(copy[at] - 128));
      continue;
    }
    const auto scaled =
        static_cast<std::uint16_t>(scale(static_cast<std::int16_t>(Le16(copy, at))));
    copy[at] = static_cast<std::uint8_t>(scaled);
    copy[at + 1] = static_cast<std::uint8_t>(scaled >> 8);
  }
  return copy;
}

TVoicePlayer::~TVoicePlayer() {
  // What it holds goes with the player: the sound service must let go of it first.
  if (playing_) PlaySoundA(nullptr, ModuleHandle{}, 0);
}

bool TVoicePlayer::Play(const char* name, ModuleHandle module, int level) {
  const auto view = backend::WaveFileView(name, module);
  if (level < 100) {
    const auto bytes = view.View ? view.Bytes : backend::WaveResource(name, module);
    if (auto scaled = ScaledWave(bytes, std::max(level, 0))) {
      auto copy = std::make_shared<const std::vector<std::uint8_t>>(std::move(*scaled));
      // The span points into the vector, which stays in place when its shared_ptr is moved.
      const std::span<const std::uint8_t> played(*copy);
      return PlayFromMemory(std::move(copy), played);
    }
  }
  if (view.View) return PlayFromMemory(view.View, view.Bytes);
  const bool played = PlaySoundA(name, module, SND_RESOURCE_ | SND_ASYNC_);
  // Nothing is held for a clip played by name, so neither ReleaseEnded nor the destructor stops
  // it.
  playing_.reset();
  return played;
}

bool TVoicePlayer::PlayImage(Copy image, int level) {
  if (!image) return false;
  if (level < 100) {
    if (auto scaled = ScaledWave(*image, std::max(level, 0)))
      image = std::make_shared<const std::vector<std::uint8_t>>(std::move(*scaled));
  }
  const std::span<const std::uint8_t> played(*image);
  return PlayFromMemory(std::move(image), played);
}

bool TVoicePlayer::PlayFromMemory(std::shared_ptr<const void> keeper,
                                  std::span<const std::uint8_t> bytes) {
  const bool played = PlaySoundA(reinterpret_cast<const char*>(bytes.data()), ModuleHandle{},
                                 SND_MEMORY_ | SND_ASYNC_);
  // Replaced only now: the request has stopped the clip played before.
  playing_ = std::move(keeper);
  // A clip whose length cannot be told is kept until the next request.
  const auto layout = ParseWave(bytes);
  // 44100 bytes at 22050 a second add 2000 ms. The fallback leaves room for the kReleaseAfterMs
  // that ReleaseEnded adds, or the sum would wrap round and end the clip at once.
  ends_ = layout && layout->BytesPerSecond
              ? TickCount64() + layout->DataSize * 1000ull / layout->BytesPerSecond
              : UINT64_MAX - kReleaseAfterMs;
  return played;
}

void TVoicePlayer::Stop() {
  PlaySoundA(nullptr, ModuleHandle{}, 0);
  playing_.reset();
}

bool TVoicePlayer::ReleaseEnded() {
  if (playing_ && TickCount64() >= ends_ + kReleaseAfterMs) Stop();
  return playing_ != nullptr;
}

}  // namespace plat
