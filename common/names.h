// The program's fixed names, for every unit that needs them, without
// knowing the window that uses them most.
#pragma once

// The name of the program's instance mutex, title and Run value.
inline constexpr const char* ProgramAdi = "BeLMoRa RazI 1.0";
