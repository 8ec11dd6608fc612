// Whole files and folder listings: the rules, over the backend's primitives.
#include "platform/files.h"

#include "platform/backend.h"

namespace plat {

TFileBytes ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  TFileBytes result;
  RecordFileHandle file;
  std::int64_t size = 0;
  result.Error = backend::OpenRecordFile(path, backend::FileOpening::ReadWhole, file);
  if (result.Error == 0) result.Error = backend::RecordFileSize(file.get(), size);
  if (result.Error != 0) return result;
  if (static_cast<std::uint64_t>(size) > maxBytes) {
    result.Error = ERROR_FILE_TOO_LARGE_;
    return result;
  }
  result.Bytes.resize(static_cast<std::size_t>(size));
  std::size_t done = 0;
  result.Error =
      backend::ReadRecordFile(file.get(), result.Bytes.data(), result.Bytes.size(), done);
  // Shorter than its size said (cut while it was opened): what was there.
  result.Bytes.resize(result.Error == 0 ? done : 0);
  return result;
}

int WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  RecordFileHandle file;
  if (const int code = backend::OpenRecordFile(path, backend::FileOpening::CreateAlone, file))
    return code;
  std::size_t done = 0;
  if (const int code = backend::WriteRecordFile(file.get(), bytes.data(), bytes.size(), done))
    return code;
  if (done != bytes.size()) return ERROR_DISK_FULL_;
  return backend::FlushRecordFile(file.get());
}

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
  return WriteStaged(path,
                     [bytes](const std::string& fresh) { return WriteNewFile(fresh, bytes); });
}

}  // namespace plat
