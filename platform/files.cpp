// Whole files and folder listings: the rules, over the backend's primitives.
#include "platform/files.h"

#include "platform/backend.h"

namespace plat {

std::vector<std::string> ListSubfolders(const std::string& folder) {
  return backend::ListFolder(folder, true);
}

std::vector<std::string> ListFiles(const std::string& folder) {
  return backend::ListFolder(folder, false);
}

int WriteStaged(const std::string& path, const std::function<int(const std::string&)>& writeNew) {
  const std::string fresh = path + ".new";
  int code = writeNew(fresh);
  if (code == 0) code = backend::MoveFileOver(fresh, path);
  if (code != 0) backend::RemoveFile(fresh);
  return code;
}

int WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  return WriteStaged(
      path, [bytes](const std::string& fresh) { return backend::WriteNewFile(fresh, bytes); });
}

}  // namespace plat
