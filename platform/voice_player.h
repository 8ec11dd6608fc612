// The program's own voice volume: WAVE resources played at a level of their
// own, without touching the system's volume or what other code plays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "types.h"

namespace plat {

constexpr std::uint32_t SND_MEMORY_ = 0x0004;

// Where the parts of a RIFF WAVE image that playing needs lie.
struct TWaveLayout {
  std::uint16_t FormatTag = 0;  // 1: PCM
  std::uint16_t Channels = 0;
  std::uint32_t BytesPerSecond = 0;
  std::uint16_t BitsPerSample = 0;
  std::size_t DataOffset = 0;  // of the samples, from the start of the image
  std::size_t DataSize = 0;    // as far as the image holds them
};
// Nothing when the image is no RIFF WAVE with a format and a data chunk.
std::optional<TWaveLayout> ParseWave(std::span<const std::uint8_t> image);

// A copy of an 8- or 16-bit PCM WAVE image with every sample multiplied by
// `level` percent (0 to 100, a level outside is taken as the nearest end) and
// rounded to the nearest, halves away from zero (8-bit samples are unsigned,
// their silence 128); everything else byte for byte. Nothing for another
// format.
std::optional<std::vector<std::uint8_t>> ScaledWave(std::span<const std::uint8_t> image, int level);

// Plays WAVE resources asynchronously at a level. At 100 % a clip plays
// straight from the module, exactly as the sound service is asked for it
// anywhere else. Below, it plays a scaled copy from memory, made for each
// request and kept while the sound service may still be reading it, which
// is until the next request (the service stops one clip to start another):
// at rest the player holds at most the one clip last played.
class TVoicePlayer {
 public:
  TVoicePlayer() = default;
  ~TVoicePlayer();
  TVoicePlayer(const TVoicePlayer&) = delete;
  TVoicePlayer& operator=(const TVoicePlayer&) = delete;

  // The resource `name` ("#504") of `module`, cutting off the clip still
  // playing; a clip that cannot be scaled plays as it is.
  bool Play(const char* name, ModuleHandle module, int level);

  using Copy = std::shared_ptr<const std::vector<std::uint8_t>>;
  // A WAVE image held in memory (a voice pack's checked clip), the same way:
  // itself at 100 %, below a scaled copy made for this request only. The
  // player shares the image while the service may read it.
  bool PlayImage(Copy image, int level);
  // Stops whatever this player started (a chime cut short).
  void Stop();

 private:
  bool PlayFromMemory(Copy image);

  Copy playing_;  // the copy last handed to the sound service
};

}  // namespace plat
