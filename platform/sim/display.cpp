// The user's display settings: high contrast and the system's colours, and
// the messages that tell the windows of a change.
#include <vector>

#include "platform/sim/desktop.h"

namespace sim {
namespace detail {

std::uint32_t SystemRgb(plat::TColor color) {
  if (!plat::IsSystemColor(color)) return color & 0x00FFFFFF;
  const auto& colours = Desktop().SysColors;
  const auto it = colours.find(plat::SystemColorIndex(color));
  return it == colours.end() ? 0 : it->second;
}

namespace {

// Sent, not posted: the system's broadcast of a change waits for each window.
void TellTopLevel(std::uint32_t msg, plat::WParam w) {
  std::vector<WindowHandle> windows;
  for (const auto& [handle, window] : Desktop().Windows)
    if (window.TopLevel) windows.push_back(handle);
  for (const WindowHandle handle : windows) Deliver(handle, msg, w, 0);
}

}  // namespace
}  // namespace detail

void SetHighContrast(bool on) {
  detail::Desktop().HighContrast = on;
  detail::TellTopLevel(plat::WM_SETTINGCHANGE_, plat::SPI_SETHIGHCONTRAST_);
  detail::TellTopLevel(plat::WM_SYSCOLORCHANGE_, 0);
}

void SetSysColor(int index, std::uint32_t rgb) {
  detail::Desktop().SysColors[index] = rgb;
  detail::TellTopLevel(plat::WM_SYSCOLORCHANGE_, 0);
}

std::optional<Painting> Painted(WindowHandle window) {
  const detail::Window* w = detail::FindWindow(window);
  return w ? w->Painted : std::nullopt;
}

}  // namespace sim

namespace plat::backend {

bool HighContrast() { return sim::detail::Desktop().HighContrast; }

TColor SystemColor(int index) { return sim::detail::SystemRgb(0xFF000000 | index); }

}  // namespace plat::backend
