// Record files over CreateFileW: read and write sharing, so another program
// may look at or change the file while the clock runs; no buffering of our
// own, so each record is in the file when Write returns.
#include <windows.h>

#include "platform/backend.h"
#include "platform/win32/handle.h"
#include "platform/win32/utf8.h"

namespace plat::backend {
namespace {

HANDLE AsHandle(std::intptr_t file) { return reinterpret_cast<HANDLE>(file); }

int LastErrorCode() { return static_cast<int>(GetLastError()); }

int CodeOf(BOOL ok) { return ok ? 0 : LastErrorCode(); }

}  // namespace

void DropRecordFile(std::intptr_t file) {
  win32::CloseKeepingLastError<win32::CloseKernelHandle>(AsHandle(file));
}

int OpenRecordFile(const std::string& utf8Path, FileOpening how, RecordFileHandle& file) {
  static constexpr DWORD kDisposition[] = {OPEN_EXISTING, OPEN_EXISTING, CREATE_ALWAYS,
                                           OPEN_ALWAYS};
  const DWORD access =
      how == FileOpening::ExistingReadOnly ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
  const HANDLE h =
      CreateFileW(win32::Widen(utf8Path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, kDisposition[static_cast<int>(how)], FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return LastErrorCode();
  file.reset(reinterpret_cast<std::intptr_t>(h));
  return 0;
}

int SeekRecordFile(std::intptr_t file, std::int64_t position) {
  LARGE_INTEGER to;
  to.QuadPart = position;
  return CodeOf(SetFilePointerEx(AsHandle(file), to, nullptr, FILE_BEGIN));
}

int ReadRecordFile(std::intptr_t file, void* bytes, std::size_t size, std::size_t& done) {
  DWORD read = 0;
  const int code =
      CodeOf(::ReadFile(AsHandle(file), bytes, static_cast<DWORD>(size), &read, nullptr));
  done = read;
  return code;
}

int WriteRecordFile(std::intptr_t file, const void* bytes, std::size_t size, std::size_t& done) {
  DWORD written = 0;
  const int code =
      CodeOf(::WriteFile(AsHandle(file), bytes, static_cast<DWORD>(size), &written, nullptr));
  done = written;
  return code;
}

int CloseRecordFile(std::intptr_t file) { return CodeOf(CloseHandle(AsHandle(file))); }

int RecordFileSize(std::intptr_t file, std::int64_t& size) {
  LARGE_INTEGER bytes;
  const int code = CodeOf(GetFileSizeEx(AsHandle(file), &bytes));
  if (code == 0) size = bytes.QuadPart;
  return code;
}

}  // namespace plat::backend
