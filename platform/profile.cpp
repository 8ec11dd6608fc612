#include "platform/profile.h"

#include "platform/backend.h"
#include "platform/files.h"

namespace plat {

int WriteProfileFile(const std::string& path, const std::vector<TProfileEntry>& entries) {
  return WriteStaged(path, [&entries](const std::string& fresh) {
    // The W functions write UTF-16 only into a file that begins with the
    // byte-order mark; into any other they write the ANSI code page.
    static constexpr std::uint8_t kMark[] = {0xFF, 0xFE};
    if (const int code = WriteNewFile(fresh, kMark)) return code;
    return backend::WriteProfileEntries(fresh, entries);
  });
}

}  // namespace plat
