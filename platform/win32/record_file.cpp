// Record files over CreateFileW: read and write sharing, so another program
// may look at or change the file while the clock runs; no buffering of our
// own, so each record is in the file when Write returns. Whole files share
// less (FileOpening).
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

namespace {

struct Opening {
  DWORD access, share, disposition, flags;
};

Opening OpeningOf(FileOpening how) {
  constexpr DWORD kAll = GENERIC_READ | GENERIC_WRITE;
  constexpr DWORD kShared = FILE_SHARE_READ | FILE_SHARE_WRITE;
  switch (how) {
    case FileOpening::Existing:
      return {kAll, kShared, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL};
    case FileOpening::ExistingReadOnly:
      return {GENERIC_READ, kShared, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL};
    case FileOpening::Create:
      return {kAll, kShared, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL};
    case FileOpening::OpenOrCreate:
      return {kAll, kShared, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL};
    case FileOpening::ReadWhole:
      return {GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING,
              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN};
    case FileOpening::CreateAlone:
      return {GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL};
  }
  return {GENERIC_READ, kShared, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL};
}

}  // namespace

int OpenRecordFile(const std::string& utf8Path, FileOpening how, RecordFileHandle& file) {
  const Opening o = OpeningOf(how);
  const HANDLE h = CreateFileW(win32::Widen(utf8Path).c_str(), o.access, o.share, nullptr,
                               o.disposition, o.flags, nullptr);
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

int FlushRecordFile(std::intptr_t file) { return CodeOf(FlushFileBuffers(AsHandle(file))); }

int CloseRecordFile(std::intptr_t file) { return CodeOf(CloseHandle(AsHandle(file))); }

int RecordFileSize(std::intptr_t file, std::int64_t& size) {
  LARGE_INTEGER bytes;
  const int code = CodeOf(GetFileSizeEx(AsHandle(file), &bytes));
  if (code == 0) size = bytes.QuadPart;
  return code;
}

}  // namespace plat::backend
