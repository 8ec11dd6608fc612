// Record files over CreateFileW: read and write sharing, so another program
// may look at or change the file while the clock runs; no buffering of our
// own, so each record is in the file when Write returns.
#include "platform/record_file.h"

#include <windows.h>

#include "platform/errors.h"
#include "platform/win32/handle.h"
#include "platform/win32/utf8.h"

namespace plat {
namespace {

HANDLE AsHandle(std::uintptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

int LastErrorCode() { return static_cast<int>(GetLastError()); }

// Closes a handle that nothing uses again; how the close goes concerns no one.
void Drop(std::uintptr_t& handle) {
  const win32::UniqueFile dropped(AsHandle(std::exchange(handle, 0)));
}

}  // namespace

TRecordFile::~TRecordFile() { Drop(handle_); }

void TRecordFile::Assign(const std::string& utf8Path) {
  // Nothing goes through the dropped handle again, so it is closed now
  // rather than left open for the rest of the process.
  Drop(handle_);
  position_ = 0;
  readOnly_ = false;
  path_ = utf8Path;
}

namespace {

// Opens the object's file anew, closing the handle it held, into `handle`,
// its handle member, which stays 0 when the open fails; 0 or the error code.
int Reopen(TRecordFile& file, std::uintptr_t& handle, DWORD disposition,
           DWORD access = GENERIC_READ | GENERIC_WRITE) {
  file.Assign(file.Path());
  const HANDLE h =
      CreateFileW(win32::Widen(file.Path()).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return LastErrorCode();
  handle = reinterpret_cast<std::uintptr_t>(h);
  return 0;
}

}  // namespace

int TRecordFile::Reset() { return Reopen(*this, handle_, OPEN_EXISTING); }

int TRecordFile::Rewrite() { return Reopen(*this, handle_, CREATE_ALWAYS); }

int TRecordFile::OpenOrCreate() { return Reopen(*this, handle_, OPEN_ALWAYS); }

int TRecordFile::ResetReadOnly() {
  const int code = Reopen(*this, handle_, OPEN_EXISTING, GENERIC_READ);
  readOnly_ = code == 0;
  return code;
}

void TRecordFile::Seek(std::int64_t record) {
  if (!IsOpen()) throw EInOutError(103);
  LARGE_INTEGER to;
  to.QuadPart = record * static_cast<std::int64_t>(recordSize_);
  if (!SetFilePointerEx(AsHandle(handle_), to, nullptr, FILE_BEGIN))
    throw EInOutError(LastErrorCode());
  position_ = to.QuadPart;
}

void TRecordFile::Read(void* record) {
  if (!IsOpen()) throw EInOutError(103);
  DWORD read = 0;
  if (!ReadFile(AsHandle(handle_), record, static_cast<DWORD>(recordSize_), &read, nullptr))
    throw EInOutError(LastErrorCode());
  position_ += read;
  if (read < recordSize_) throw EInOutError(100);
}

void TRecordFile::Write(const void* record) {
  if (!IsOpen()) throw EInOutError(103);
  DWORD written = 0;
  if (!WriteFile(AsHandle(handle_), record, static_cast<DWORD>(recordSize_), &written, nullptr))
    throw EInOutError(LastErrorCode());
  position_ += written;
  if (written < recordSize_) throw EInOutError(101);
}

void TRecordFile::Close() {
  if (!IsOpen()) throw EInOutError(103);
  // A close that fails leaves the handle as it was.
  if (!CloseHandle(AsHandle(handle_))) throw EInOutError(LastErrorCode());
  handle_ = 0;
}

std::int64_t TRecordFile::FileSizeBytes() {
  if (!IsOpen()) throw EInOutError(103);
  LARGE_INTEGER size;
  if (!GetFileSizeEx(AsHandle(handle_), &size)) throw EInOutError(LastErrorCode());
  return size.QuadPart;
}

}  // namespace plat
