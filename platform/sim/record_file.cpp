// Record files on the real file system of the test machine, with the error
// codes Windows would give, and with injected faults.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/backend.h"
#include "platform/sim/error_codes.h"
#include "platform/sim/faults.h"

namespace sim {

// errno as the Windows error code that the same failure gives there.
int WindowsCode(int error) {
  switch (error) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EISDIR:
      return ERROR_ACCESS_DENIED;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case EROFS:
      return ERROR_WRITE_PROTECT;
    case EBUSY:
    case ETXTBSY:
      return ERROR_SHARING_VIOLATION;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    case ENOSPC:
    case EFBIG:
      return ERROR_DISK_FULL;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    default:
      return ERROR_IO_DEVICE;
  }
}

}  // namespace sim

namespace plat::backend {
namespace {

// The handle is the descriptor + 1: 0 is no handle.
int Descriptor(std::intptr_t file) { return static_cast<int>(file - 1); }

// What Windows answers, where the test machine (whose tests run as root)
// would let the open through: 0, or the code of the refusal.
int Refusal(const std::string& hostPath, bool forWriting) {
  const sim::FileSystemModel& model = sim::FileSystem();
  if (model.HeldShut.count(hostPath)) return sim::ERROR_SHARING_VIOLATION;
  if (!forWriting) return 0;
  if (model.WriteProtected.count(hostPath.substr(0, hostPath.rfind('/'))))
    return sim::ERROR_WRITE_PROTECT;
  if (model.ReadOnly.count(hostPath)) return sim::ERROR_ACCESS_DENIED;
  return 0;
}

// A pending injected fault of that kind, else another program's lock over
// the records, which refuses every read and write; or 0.
int Fault(std::intptr_t file, sim::FileOp op) {
  if (const auto code = sim::TakeFileFault(op)) return *code;
  struct stat open {};
  if (::fstat(Descriptor(file), &open) != 0) return 0;
  for (const std::string& path : sim::FileSystem().Locked) {
    struct stat locked {};
    if (::stat(path.c_str(), &locked) == 0 && locked.st_dev == open.st_dev &&
        locked.st_ino == open.st_ino)
      return sim::ERROR_LOCK_VIOLATION;
  }
  return 0;
}

int Close(int fd) { return ::close(fd) == 0 ? 0 : sim::WindowsCode(errno); }

// The flags of each opening; the test machine knows no sharing.
int Flags(FileOpening how) {
  switch (how) {
    case FileOpening::Existing:
      return O_RDWR;
    case FileOpening::ExistingReadOnly:
    case FileOpening::ReadWhole:
      return O_RDONLY;
    case FileOpening::Create:
      return O_RDWR | O_CREAT | O_TRUNC;
    case FileOpening::OpenOrCreate:
      return O_RDWR | O_CREAT;
    case FileOpening::CreateAlone:
      return O_WRONLY | O_CREAT | O_TRUNC;
  }
  return O_RDONLY;
}

}  // namespace

void DropRecordFile(std::intptr_t file) { Close(Descriptor(file)); }

int OpenRecordFile(const std::string& utf8Path, FileOpening how, RecordFileHandle& file) {
  const int flags = Flags(how);
  if (const auto code =
          sim::TakeFileFault(flags & O_CREAT ? sim::FileOp::Create : sim::FileOp::Open))
    return *code;
  const std::string host = sim::HostPath(utf8Path);
  if (const int code = Refusal(host, (flags & O_ACCMODE) != O_RDONLY)) return code;
  const int fd = ::open(host.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) {
    // Windows tells a missing folder on the way from a missing file.
    struct stat folder {};
    const std::string parent = host.substr(0, host.rfind('/'));
    if (errno == ENOENT && (::stat(parent.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)))
      return sim::ERROR_PATH_NOT_FOUND;
    return sim::WindowsCode(errno);
  }
  // A folder opens for reading on the test machine, never as a file on Windows.
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    return sim::ERROR_ACCESS_DENIED;
  }
  file.reset(std::intptr_t{fd} + 1);
  return 0;
}

int SeekRecordFile(std::intptr_t file, std::int64_t position) {
  if (const auto code = sim::TakeFileFault(sim::FileOp::Seek)) return *code;
  if (position < 0) return sim::ERROR_NEGATIVE_SEEK;
  return ::lseek(Descriptor(file), static_cast<off_t>(position), SEEK_SET) < 0
             ? sim::WindowsCode(errno)
             : 0;
}

int ReadRecordFile(std::intptr_t file, void* bytes, std::size_t size, std::size_t& done) {
  done = 0;
  if (const int code = Fault(file, sim::FileOp::Read)) return code;
  while (done < size) {
    const ssize_t n = ::read(Descriptor(file), static_cast<char*>(bytes) + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return sim::WindowsCode(errno);
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int WriteRecordFile(std::intptr_t file, const void* bytes, std::size_t size, std::size_t& done) {
  done = 0;
  if (const int code = Fault(file, sim::FileOp::Write))
    return code == sim::kShortWrite ? 0 : code;  // the disk was full: nothing was stored
  // A handle opened for reading only, as WriteFile answers on Windows.
  if ((::fcntl(Descriptor(file), F_GETFL) & O_ACCMODE) == O_RDONLY) return sim::ERROR_ACCESS_DENIED;
  while (done < size) {
    const ssize_t n =
        ::write(Descriptor(file), static_cast<const char*>(bytes) + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && done == 0) return sim::WindowsCode(errno);
    // The disk filled up part way through the record.
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// The descriptor's writes are the file system's already.
int FlushRecordFile(std::intptr_t) { return 0; }

int CloseRecordFile(std::intptr_t file) {
  if (const auto code = sim::TakeFileFault(sim::FileOp::Close)) return *code;
  return Close(Descriptor(file));
}

int RecordFileSize(std::intptr_t file, std::int64_t& size) {
  struct stat info {};
  if (::fstat(Descriptor(file), &info) != 0) return sim::WindowsCode(errno);
  size = info.st_size;
  return 0;
}

}  // namespace plat::backend
