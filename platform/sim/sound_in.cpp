// The simulated input device: a known buffer delivered in 100 ms blocks in
// virtual time, then the silence of a quiet room; or no device at all.
#include "platform/sound_in.h"

#include <algorithm>
#include <memory>

#include "platform/sim/desktop.h"
#include "platform/sim/sim.h"
#include "platform/timer.h"

namespace sim {

void SetSoundInput(std::optional<std::vector<std::int16_t>> samples, int refusal) {
  auto& input = detail::Desktop().Input;
  input.Opened.clear();
  input.Samples = std::move(samples);
  input.Refusal = refusal;
}

void FailSoundInput(int code) {
  for (auto& [id, open] : detail::Desktop().Input.Opened) open.Fault = code;
}

}  // namespace sim

namespace plat::backend {

namespace {
constexpr std::size_t kBlock = kSoundInRate / 10;
}  // namespace

int OpenSoundIn(std::function<void(std::span<const std::int16_t>)> deliver,
                std::function<void(int)> fail, std::uintptr_t& id) {
  auto& input = sim::detail::Desktop().Input;
  if (!input.Samples) return MMSYSERR_BADDEVICEID_;
  if (input.Refusal) return input.Refusal;
  id = input.NextId++;
  auto feeder = std::make_shared<TTimer>(nullptr);
  feeder->SetInterval(100);
  feeder->OnTimer = [id, deliver, fail](TObject*) {
    auto& in = sim::detail::Desktop().Input;
    const auto it = in.Opened.find(id);
    if (it == in.Opened.end()) return;
    if (const auto fault = it->second.Fault) {
      if (*fault) {
        it->second.Fault = 0;
        fail(*fault);
      }
      return;
    }
    std::vector<std::int16_t> block(kBlock, 0);
    const auto& all = *in.Samples;
    const std::size_t from = std::min(it->second.Position, all.size());
    std::copy_n(all.begin() + static_cast<std::ptrdiff_t>(from),
                std::min(kBlock, all.size() - from), block.begin());
    it->second.Position += kBlock;
    deliver(block);
  };
  feeder->SetEnabled(true);
  input.Opened[id].Feeder = std::move(feeder);
  return 0;
}

void CloseSoundIn(std::uintptr_t id) {
  auto& opened = sim::detail::Desktop().Input.Opened;
  const auto it = opened.find(id);
  if (it == opened.end()) return;
  // The feeder may be the caller (the recording stops within a block): it
  // goes once the message loop is back.
  std::shared_ptr<TTimer> feeder = std::move(it->second.Feeder);
  opened.erase(it);
  feeder->SetEnabled(false);
  PostCall([feeder] {});
}

}  // namespace plat::backend
