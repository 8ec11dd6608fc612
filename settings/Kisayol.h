// The key combination that tells the time, as the INI file and the texts
// for the user name it: "Ctrl+Shift+Alt+S", modifiers first in that order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TKisayol {
  std::uint32_t Degistirici = 0;  // MOD_CONTROL_ | MOD_SHIFT_ | MOD_ALT_ | MOD_WIN_
  std::uint32_t Tus = 0;          // a virtual key; 0: none
  bool Bos() const { return Tus == 0; }
  bool operator==(const TKisayol&) const = default;
};

// The one the window suggests: free on most desktops and typed with one hand.
inline constexpr TKisayol kOnerilenKisayol{0x0002 | 0x0004 | 0x0001, 'S'};

// "" for none. A key without a name of its own is "#" and its number.
std::string KisayolMetni(const TKisayol& kisayol);
// Nothing unless it is a text KisayolMetni gives for a combination with Ctrl,
// Alt or Win (a key alone, or with Shift only, would take it from typing).
std::optional<TKisayol> KisayolCoz(std::string_view metin);

// What the user is told when another program holds the combination (UTF-8).
std::string KisayolBaskasinda(const TKisayol& kisayol);
