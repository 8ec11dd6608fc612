// The program's look, which its windows share: the dark red behind their
// texts and the face of those texts. Plain values, for every layer.
#pragma once

#include <cstdint>

// RGB(179, 0, 0) as a colour value, red in the low byte.
inline constexpr std::uint32_t KoyuKirmizi = 179;
inline constexpr const char* YaziTipi = "Comic Sans MS";
