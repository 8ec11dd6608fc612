#include "platform/sound_in.h"

#include <utility>

namespace plat {

int TSoundInput::Start() {
  if (id_) return 0;
  std::uintptr_t id = 0;
  const int code = backend::OpenSoundIn(
      [this](std::span<const std::int16_t> samples) {
        if (id_ && OnData) OnData(samples);
      },
      [this](int error) {
        if (!id_) return;
        Stop();
        if (OnError) OnError(error);
      },
      id);
  if (code == 0) id_ = id;
  return code;
}

void TSoundInput::Stop() {
  if (!id_) return;
  backend::CloseSoundIn(std::exchange(id_, 0));
}

}  // namespace plat
