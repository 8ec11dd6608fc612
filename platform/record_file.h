// Typed files of fixed-size records, with I/O error codes.
#pragma once

#include <cstdint>
#include <string>

#include "types.h"
#include "unique_handle.h"

namespace plat {

namespace backend {
enum class FileOpening : std::uint8_t;
// Closes a record file's handle that nothing uses again; how it goes concerns no one.
void DropRecordFile(std::intptr_t file);
}  // namespace backend

// A record file's system handle as the backend has it (a HANDLE on Windows,
// a descriptor + 1 in the simulation); -1 or 0 holds none.
using RecordFileHandle =
    UniqueHandle<std::intptr_t, backend::DropRecordFile, NullOrMinusOneIsInvalid>;

class TRecordFile {
 public:
  explicit TRecordFile(std::size_t recordSize) : recordSize_(recordSize) {}
  ~TRecordFile() = default;  // a handle still held is closed with the object
  TRecordFile(const TRecordFile&) = delete;
  TRecordFile& operator=(const TRecordFile&) = delete;

  // Binds to a path (UTF-8); the object is closed afterwards. A handle held
  // from before is closed: nothing reads or writes through it again.
  void Assign(const std::string& utf8Path);
  const std::string& Path() const { return path_; }

  // With checking off: return 0 on success or the error code.
  // Opens the existing file for reading and writing, sharing reading and
  // writing, without truncating it.
  int Reset();
  // Creates the file for reading and writing; an existing one is emptied.
  int Rewrite();
  // Opens the file for reading and writing, creating it only when it is
  // absent; an existing file keeps its bytes.
  int OpenOrCreate();
  // Opens the existing file for reading only, sharing reading and writing:
  // for a file that may be read but not written. A write through it fails.
  int ResetReadOnly();

  bool IsOpen() const { return static_cast<bool>(handle_); }
  // Open, and by ResetReadOnly.
  bool ReadOnly() const { return IsOpen() && readOnly_; }

  // With checking on: raise EInOutError (103 while closed, the OS code otherwise).
  void Seek(std::int64_t record);
  // Reads one record; a short read has put the bytes that were there at the
  // front of `record` and raises 100.
  void Read(void* record);
  // Writes one record, unbuffered; a short write raises 101.
  void Write(const void* record);
  // A close that fails leaves the file open.
  void Close();
  // Size of the file in bytes (raises like the others).
  std::int64_t FileSizeBytes();

 private:
  int Open(backend::FileOpening how);
  // The handle, or 103 raised while closed.
  std::intptr_t OpenHandle() const;

  std::size_t recordSize_;
  std::string path_;
  RecordFileHandle handle_;
  bool readOnly_ = false;
};

}  // namespace plat
