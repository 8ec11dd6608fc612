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
#include "wave.h"

namespace plat {

constexpr std::uint32_t SND_MEMORY_ = 0x0004;

// A copy of an 8- or 16-bit PCM WAVE image with every sample multiplied by
// `level` percent (0 to 100, a level outside is taken as the nearest end) and
// rounded to the nearest, halves away from zero (8-bit samples are unsigned,
// their silence 128); everything else byte for byte. Nothing for another
// format.
std::optional<std::vector<std::uint8_t>> ScaledWave(std::span<const std::uint8_t> image, int level);

// Plays WAVE resources asynchronously at a level. Each clip plays from
// memory: the resource read through a view of the program's file of its
// own, at 100 % as it is, below as a scaled copy made for the request. The
// player keeps what it handed to the sound service while the service may
// read it, which is until the next request (the service stops one clip to
// start another) or until ReleaseEnded finds it over, so that at rest the
// process holds none of the clips it has played: the module's image is only
// read where the file cannot be.
class TVoicePlayer {
 public:
  // After a clip's end, the player holds it this much longer before it
  // makes sure the service is done with it (a device slow to open starts
  // late), and lets it go.
  static constexpr std::uint64_t kReleaseAfterMs = 5000;

  TVoicePlayer() = default;
  ~TVoicePlayer();
  TVoicePlayer(const TVoicePlayer&) = delete;
  TVoicePlayer& operator=(const TVoicePlayer&) = delete;

  // The resource `name` ("#504") of `module`, cutting off the clip still
  // playing; a clip that cannot be scaled plays as it is.
  bool Play(const char* name, ModuleHandle module, int level);

  using Copy = std::shared_ptr<const std::vector<std::uint8_t>>;
  // A WAVE image held in memory (a voice pack's checked clip, a take), the
  // same way: itself at 100 %, below a scaled copy made for this request
  // only. The player shares the image while the service may read it.
  bool PlayImage(Copy image, int level);
  // Stops whatever this player started (a chime cut short).
  void Stop();
  // Once the clip last played has ended and kReleaseAfterMs more have
  // passed, stops the service (done with it by then, or late) and lets the
  // clip go: a view of the file leaves the process, a copy is freed. The
  // clock calls it as it ticks. True while the player still holds a clip.
  bool ReleaseEnded();

 private:
  bool PlayFromMemory(std::shared_ptr<const void> keeper, std::span<const std::uint8_t> bytes);

  std::shared_ptr<const void> playing_;  // what keeps the bytes last handed to the service
  std::uint64_t ends_ = 0;               // the tick count at which they are over
};

}  // namespace plat
