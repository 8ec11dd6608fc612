#include "platform/profile.h"

#include "platform/backend.h"
#include "platform/files.h"

namespace plat {

int WriteProfileFile(const std::string& path, const std::vector<TProfileEntry>& entries) {
  return WriteStaged(path, [&entries](const std::string& fresh) {
    if (const int code = backend::CreateProfileFile(fresh)) return code;
    return backend::WriteProfileEntries(fresh, entries);
  });
}

}  // namespace plat
