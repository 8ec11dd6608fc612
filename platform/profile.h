// Settings files in the INI format, through the system's profile API in its
// UTF-16 form: a Windows user can read and edit them in any text editor.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace plat {

// The value of `key` in `section` of the INI file at `path` (all UTF-8);
// none when the file, the section or the key is missing. Names are matched
// without regard to case, as the system does.
std::optional<std::string> ReadProfileString(const std::string& path, const std::string& section,
                                             const std::string& key);

struct TProfileEntry {
  std::string Section, Key, Value;  // UTF-8
};

// Writes a new file holding exactly these entries, in this order, as UTF-16
// with its byte-order mark, beside the file at `path`, and then puts it in
// place of that file: the file is never seen half written. 0, or the
// system's error code (the old file then stays as it was).
int WriteProfileFile(const std::string& path, const std::vector<TProfileEntry>& entries);

}  // namespace plat
