#include "platform/profile.h"

#include "platform/backend.h"

namespace plat {

int WriteProfileFile(const std::string& path, const std::vector<TProfileEntry>& entries) {
  const std::string fresh = path + ".new";
  if (const int code = backend::CreateProfileFile(fresh)) return code;
  int code = backend::WriteProfileEntries(fresh, entries);
  if (code == 0) code = backend::MoveFileOver(fresh, path);
  if (code != 0) backend::RemoveFile(fresh);
  return code;
}

}  // namespace plat
