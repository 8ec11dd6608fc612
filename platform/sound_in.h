// Recording from the system's default input device: 44 100 Hz, 16-bit,
// mono. The samples come in blocks through the message loop, on the one
// thread, as every other event does.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace plat {

constexpr std::uint32_t kSoundInRate = 44100;
// What the system says when it has no input device.
constexpr int MMSYSERR_BADDEVICEID_ = 2;
constexpr int MMSYSERR_NODRIVER_ = 6;

namespace backend {
// Opens the default input device and starts it; 0 or the system's code.
// `deliver` gets each block as it is filled, until CloseSoundIn; `fail` the
// system's code when the device stops recording of itself (a buffer it
// will not take back).
int OpenSoundIn(std::function<void(std::span<const std::int16_t>)> deliver,
                std::function<void(int)> fail, std::uintptr_t& id);
void CloseSoundIn(std::uintptr_t id);
}  // namespace backend

class TSoundInput {
 public:
  TSoundInput() = default;
  ~TSoundInput() { Stop(); }
  TSoundInput(const TSoundInput&) = delete;
  TSoundInput& operator=(const TSoundInput&) = delete;

  // Each block of samples as it comes, while recording.
  std::function<void(std::span<const std::int16_t>)> OnData;
  // The device stopped recording of itself: it has been let go of (no
  // longer Recording), and this gets the system's code.
  std::function<void(int code)> OnError;

  // 0, or the system's code when there is no input device or it refuses;
  // recording already, nothing changes.
  int Start();
  // Lets go of the device; no block comes after it. Stopped, nothing happens.
  void Stop();
  bool Recording() const { return id_ != 0; }

 private:
  std::uintptr_t id_ = 0;
};

}  // namespace plat
