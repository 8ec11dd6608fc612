// A key combination that reaches the program from anywhere on the desktop.
#pragma once

#include <cstdint>

#include "component.h"

namespace plat {

// Modifier flags and the message, with their Windows values.
constexpr std::uint32_t MOD_ALT_ = 0x0001;
constexpr std::uint32_t MOD_CONTROL_ = 0x0002;
constexpr std::uint32_t MOD_SHIFT_ = 0x0004;
constexpr std::uint32_t MOD_WIN_ = 0x0008;
constexpr std::uint32_t MOD_NOREPEAT_ = 0x4000;
constexpr std::uint32_t WM_HOTKEY_ = 0x0312;

// One combination at a time, held from a hidden window of its own; a key
// held down asks once. OnHotKey runs through the dispatcher.
class THotKey : public TComponent {
 public:
  explicit THotKey(TComponent* owner);
  ~THotKey() override;

  // Takes the combination (MOD_ALT_ | MOD_CONTROL_ | MOD_SHIFT_ | MOD_WIN_,
  // and a virtual key), letting go of the one held before; key 0 takes none.
  // False when it cannot be had (another program holds it): then none is held.
  bool SetKey(std::uint32_t modifiers, std::uint32_t key);
  void Release();

  TNotifyEvent OnHotKey;

 private:
  WindowHandle window_{};
  bool held_ = false;
};

}  // namespace plat
