// The text of an INI file as both its readers take it: the model of the
// system's profile API, and the program's own reader of the UTF-8 files
// that the profile API would read in the ANSI code page.
#pragma once

#include <optional>
#include <string_view>

namespace plat {

// Whether two section or key names are the same one: without regard to
// (ASCII) case.
bool SameIniName(std::string_view a, std::string_view b);

// The value of `key` in `section` of INI text: that of its first line for
// the key. Names are matched without regard to (ASCII) case; blanks around
// names and values are dropped, and a value in quotes is given without
// them; a line that begins with ";" is a comment.
std::optional<std::string_view> IniValue(std::string_view text, std::string_view section,
                                         std::string_view key);

}  // namespace plat
