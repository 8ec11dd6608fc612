// Whole files on the real file system of the test machine, with the codes
// Windows would give and the injected faults of the simulated desktop.
#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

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

std::vector<std::string> List(const std::string& folder, bool folders) {
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(Host(folder), ec), end; !ec && it != end;
       it.increment(ec))
    if (it->is_directory(ec) == folders) names.push_back(Utf8Name(it->path()));
  return names;
}

}  // namespace

TFileBytes ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  TFileBytes result;
  if (const auto code = sim::TakeFileFault(sim::FileOp::Open)) {
    result.Error = *code;
    return result;
  }
  const std::string host = sim::HostPath(path);
  if (sim::FileSystem().HeldShut.count(host)) {
    result.Error = 32;  // ERROR_SHARING_VIOLATION
    return result;
  }
  std::error_code ec;
  if (std::filesystem::is_directory(Host(path), ec)) {
    result.Error = 5;  // a folder never opens as a file on Windows
    return result;
  }
  std::ifstream in(Host(path), std::ios::binary | std::ios::ate);
  if (!in) {
    // Windows tells a missing folder on the way from a missing file.
    const bool folder = std::filesystem::is_directory(Host(path).parent_path(), ec);
    result.Error = errno == ENOENT && !folder ? ERROR_PATH_NOT_FOUND_ : sim::WindowsCode(errno);
    return result;
  }
  const auto size = static_cast<std::uint64_t>(in.tellg());
  if (size > maxBytes) {
    result.Error = ERROR_FILE_TOO_LARGE_;
    return result;
  }
  if (const auto code = sim::TakeFileFault(sim::FileOp::Read)) {
    result.Error = *code;
    return result;
  }
  result.Bytes.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(result.Bytes.data()), static_cast<std::streamsize>(size));
  result.Bytes.resize(static_cast<std::size_t>(in.gcount()));
  return result;
}

namespace backend {

int WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  const std::string fresh = sim::HostPath(path);
  if (sim::FileSystem().WriteProtected.count(fresh.substr(0, fresh.rfind('/'))))
    return 19;  // ERROR_WRITE_PROTECT
  if (const auto code = sim::TakeFileFault(sim::FileOp::Create)) return *code;
  std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
  if (!out) return sim::WindowsCode(errno);
  if (const auto code = sim::TakeFileFault(sim::FileOp::Write))
    return *code == 101 ? 112 : *code;  // a full disk: the new file is cut short
  if (!out.write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size())) ||
      !out.flush())
    return 112;  // ERROR_DISK_FULL
  return 0;
}

std::vector<std::string> ListFolder(const std::string& folder, bool folders) {
  return List(folder, folders);
}

}  // namespace backend
}  // namespace plat
