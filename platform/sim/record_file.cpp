// Record files on the real file system of the test machine, with the error
// codes Windows would give, and with injected faults.
#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/errors.h"
#include "platform/sim/faults.h"

namespace sim {

// errno as the Windows error code that the same failure gives there.
int windowsCode(int error) {
  switch (error) {
    case ENOENT:
      return 2;  // ERROR_FILE_NOT_FOUND
    case ENOTDIR:
      return 3;  // ERROR_PATH_NOT_FOUND
    case EMFILE:
    case ENFILE:
      return 4;  // ERROR_TOO_MANY_OPEN_FILES
    case EACCES:
    case EPERM:
    case EISDIR:
      return 5;  // ERROR_ACCESS_DENIED
    case EBADF:
      return 6;  // ERROR_INVALID_HANDLE
    case EROFS:
      return 19;  // ERROR_WRITE_PROTECT
    case EBUSY:
    case ETXTBSY:
      return 32;  // ERROR_SHARING_VIOLATION
    case EINVAL:
      return 87;  // ERROR_INVALID_PARAMETER
    case ENOSPC:
    case EFBIG:
      return 112;  // ERROR_DISK_FULL
    case ENAMETOOLONG:
      return 206;  // ERROR_FILENAME_EXCED_RANGE
    default:
      return 1117;  // ERROR_IO_DEVICE
  }
}

}  // namespace sim

namespace plat {
namespace {

int Descriptor(std::uintptr_t handle) { return static_cast<int>(handle - 1); }

// A pending injected fault of that kind raises its code.
void FailIfFaulted(sim::FileOp op) {
  if (const auto code = sim::takeFileFault(op)) throw EInOutError(*code);
}

}  // namespace

TRecordFile::~TRecordFile() {
  if (IsOpen()) ::close(Descriptor(handle_));
}

void TRecordFile::Assign(const std::string& utf8Path) {
  // Nothing goes through the dropped handle again, so it is closed now
  // rather than left open for the rest of the process.
  if (IsOpen()) ::close(Descriptor(handle_));
  handle_ = 0;
  position_ = 0;
  path_ = utf8Path;
}

namespace {

// Opens the object's file anew, closing the descriptor it held, into
// `handle`, its handle member (the descriptor + 1), which stays 0 when the
// open fails; 0 or the Windows code of the failure.
int Reopen(TRecordFile& file, std::uintptr_t& handle, sim::FileOp op, int flags) {
  file.Assign(file.Path());
  if (const auto code = sim::takeFileFault(op)) return *code;
  const int fd = ::open(sim::hostPath(file.Path()).c_str(), flags | O_RDWR | O_CLOEXEC, 0666);
  if (fd < 0) return sim::windowsCode(errno);
  handle = static_cast<std::uintptr_t>(fd) + 1;
  return 0;
}

}  // namespace

int TRecordFile::Reset() { return Reopen(*this, handle_, sim::FileOp::Open, 0); }

int TRecordFile::Rewrite() {
  return Reopen(*this, handle_, sim::FileOp::Create, O_CREAT | O_TRUNC);
}

int TRecordFile::OpenOrCreate() { return Reopen(*this, handle_, sim::FileOp::Create, O_CREAT); }

void TRecordFile::Seek(std::int64_t record) {
  if (!IsOpen()) throw EInOutError(103);
  FailIfFaulted(sim::FileOp::Seek);
  if (record < 0) throw EInOutError(131);  // ERROR_NEGATIVE_SEEK
  position_ = record * static_cast<std::int64_t>(recordSize_);
}

void TRecordFile::Read(void* record) {
  if (!IsOpen()) throw EInOutError(103);
  FailIfFaulted(sim::FileOp::Read);
  auto* bytes = static_cast<char*>(record);
  std::size_t done = 0;
  while (done < recordSize_) {
    const ssize_t n = ::pread(Descriptor(handle_), bytes + done, recordSize_ - done,
                              static_cast<off_t>(position_));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw EInOutError(sim::windowsCode(errno));
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
    position_ += n;
  }
  if (done < recordSize_) throw EInOutError(100);
}

void TRecordFile::Write(const void* record) {
  if (!IsOpen()) throw EInOutError(103);
  FailIfFaulted(sim::FileOp::Write);
  const auto* bytes = static_cast<const char*>(record);
  std::size_t done = 0;
  while (done < recordSize_) {
    const ssize_t n = ::pwrite(Descriptor(handle_), bytes + done, recordSize_ - done,
                               static_cast<off_t>(position_));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && done == 0) throw EInOutError(sim::windowsCode(errno));
    // The disk filled up part way through the record.
    if (n <= 0) throw EInOutError(101);
    done += static_cast<std::size_t>(n);
    position_ += n;
  }
}

void TRecordFile::Close() {
  if (!IsOpen()) throw EInOutError(103);
  // A close that fails leaves the file open, as on Windows.
  FailIfFaulted(sim::FileOp::Close);
  const int fd = Descriptor(handle_);
  handle_ = 0;
  if (::close(fd) != 0) throw EInOutError(sim::windowsCode(errno));
}

std::int64_t TRecordFile::FileSizeBytes() {
  if (!IsOpen()) throw EInOutError(103);
  struct stat info {};
  if (::fstat(Descriptor(handle_), &info) != 0) throw EInOutError(sim::windowsCode(errno));
  return info.st_size;
}

}  // namespace plat
