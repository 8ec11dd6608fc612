// Key combinations of the whole desktop: one holder each, across programs.
#include "platform/hotkey.h"

#include <algorithm>

#include "platform/sim/desktop.h"
#include "platform/winapi.h"

namespace sim {
namespace {

constexpr std::uint32_t kModifiers =
    plat::MOD_ALT_ | plat::MOD_CONTROL_ | plat::MOD_SHIFT_ | plat::MOD_WIN_;

bool Same(const HotKey& held, std::uint32_t modifiers, std::uint32_t key) {
  return (held.Modifiers & kModifiers) == (modifiers & kModifiers) && held.Key == key;
}

}  // namespace

using detail::Desktop;

const std::vector<HotKey>& HotKeys() { return Desktop().HotKeys; }

void HoldHotKeyElsewhere(std::uint32_t modifiers, std::uint32_t key) {
  Desktop().HotKeysElsewhere.emplace(modifiers & kModifiers, key);
}

int PressHotKey(std::uint32_t modifiers, std::uint32_t key, int repeats) {
  for (const auto& held : Desktop().HotKeys) {
    if (!Same(held, modifiers, key)) continue;
    // The keyboard's repeats of a held key each ask again, unless the
    // combination was taken with MOD_NOREPEAT.
    const int messages = 1 + ((held.Modifiers & plat::MOD_NOREPEAT_) ? 0 : repeats);
    const auto lParam = static_cast<plat::LParam>((modifiers & kModifiers) | key << 16);
    for (int i = 0; i < messages; ++i)
      plat::PostMessageA(held.Window, plat::WM_HOTKEY_, static_cast<plat::WParam>(held.Id), lParam);
    return messages;
  }
  return 0;
}

}  // namespace sim

namespace plat {

using sim::detail::Desktop;

bool RegisterHotKey(WindowHandle window, int id, std::uint32_t modifiers, std::uint32_t key) {
  auto& d = Desktop();
  if (!IsWindow(window) || d.HotKeysElsewhere.count({modifiers & sim::kModifiers, key}) ||
      std::any_of(d.HotKeys.begin(), d.HotKeys.end(),
                  [&](const sim::HotKey& held) { return sim::Same(held, modifiers, key); }))
    return false;
  d.HotKeys.push_back({window, id, modifiers, key});
  return true;
}

bool UnregisterHotKey(WindowHandle window, int id) {
  return std::erase_if(Desktop().HotKeys, [&](const sim::HotKey& held) {
           return held.Window == window && held.Id == id;
         }) > 0;
}

}  // namespace plat
