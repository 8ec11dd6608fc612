// Folder listings on the real file system of the test machine (whole files
// are read and written through the record file's primitives).
#include "platform/files.h"

#include <filesystem>

#include "platform/backend.h"
#include "platform/sim/faults.h"

namespace plat {
namespace {

std::filesystem::path Host(const std::string& path) {
  const std::string host = sim::HostPath(path);
  return std::filesystem::path(reinterpret_cast<const char8_t*>(host.c_str()));
}

std::string Utf8Name(const std::filesystem::path& path) {
  const std::u8string name = path.filename().u8string();
  return std::string(name.begin(), name.end());
}

}  // namespace

namespace backend {

std::vector<std::string> ListFolder(const std::string& folder, bool folders) {
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(Host(folder), ec), end; !ec && it != end;
       it.increment(ec))
    if (it->is_directory(ec) == folders) names.push_back(Utf8Name(it->path()));
  return names;
}

}  // namespace backend
}  // namespace plat
