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
  readOnly_ = false;
  path_ = utf8Path;
}

namespace {

// What Windows answers, where the test machine (whose tests run as root)
// would let the open through: 0, or the code of the refusal.
int Refusal(const std::string& hostPath, bool forWriting) {
  const sim::FileSystemModel& model = sim::fileSystem();
  if (model.HeldShut.count(hostPath)) return 32;  // ERROR_SHARING_VIOLATION
  if (!forWriting) return 0;
  if (model.WriteProtected.count(hostPath.substr(0, hostPath.rfind('/'))))
    return 19;                                   // ERROR_WRITE_PROTECT
  if (model.ReadOnly.count(hostPath)) return 5;  // ERROR_ACCESS_DENIED
  return 0;
}

// Opens the object's file anew, closing the descriptor it held, into
// `handle`, its handle member (the descriptor + 1), which stays 0 when the
// open fails; 0 or the Windows code of the failure.
int Reopen(TRecordFile& file, std::uintptr_t& handle, sim::FileOp op, int flags) {
  file.Assign(file.Path());
  if (const auto code = sim::takeFileFault(op)) return *code;
  const std::string host = sim::hostPath(file.Path());
  if (const int code = Refusal(host, (flags & O_ACCMODE) != O_RDONLY)) return code;
  const int fd = ::open(host.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return sim::windowsCode(errno);
  // A folder opens for reading on the test machine, never as a file on Windows.
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    return 5;
  }
  handle = static_cast<std::uintptr_t>(fd) + 1;
  return 0;
}

// Another program's lock over the records refuses every read and write.
void FailIfLocked(const TRecordFile& file) {
  if (sim::fileSystem().Locked.count(sim::hostPath(file.Path())))
    throw EInOutError(33);  // ERROR_LOCK_VIOLATION
}

}  // namespace

int TRecordFile::Reset() { return Reopen(*this, handle_, sim::FileOp::Open, O_RDWR); }

int TRecordFile::Rewrite() {
  return Reopen(*this, handle_, sim::FileOp::Create, O_RDWR | O_CREAT | O_TRUNC);
}

int TRecordFile::OpenOrCreate() {
  return Reopen(*this, handle_, sim::FileOp::Create, O_RDWR | O_CREAT);
}

int TRecordFile::ResetReadOnly() {
  const int code = Reopen(*this, handle_, sim::FileOp::Open, O_RDONLY);
  readOnly_ = code == 0;
  return code;
}

void TRecordFile::Seek(std::int64_t record) {
  if (!IsOpen()) throw EInOutError(103);
  FailIfFaulted(sim::FileOp::Seek);
  if (record < 0) throw EInOutError(131);  // ERROR_NEGATIVE_SEEK
  position_ = record * static_cast<std::int64_t>(recordSize_);
}

void TRecordFile::Read(void* record) {
  if (!IsOpen()) throw EInOutError(103);
  FailIfFaulted(sim::FileOp::Read);
  FailIfLocked(*this);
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
  FailIfLocked(*this);
  // A handle opened for reading only, as WriteFile answers on Windows.
  if (readOnly_) throw EInOutError(5);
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
