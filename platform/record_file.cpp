#include "platform/record_file.h"

#include "platform/backend.h"
#include "platform/errors.h"

namespace plat {

void TRecordFile::Assign(const std::string& utf8Path) {
  // Nothing goes through the dropped handle again, so it is closed now
  // rather than left open for the rest of the process.
  handle_.reset();
  readOnly_ = false;
  path_ = utf8Path;
}

int TRecordFile::Open(backend::FileOpening how) {
  Assign(path_);
  const int code = backend::OpenRecordFile(path_, how, handle_);
  readOnly_ = code == 0 && how == backend::FileOpening::ExistingReadOnly;
  return code;
}

int TRecordFile::Reset() { return Open(backend::FileOpening::Existing); }

int TRecordFile::Rewrite() { return Open(backend::FileOpening::Create); }

int TRecordFile::OpenOrCreate() { return Open(backend::FileOpening::OpenOrCreate); }

int TRecordFile::ResetReadOnly() { return Open(backend::FileOpening::ExistingReadOnly); }

namespace {

void RaiseIfFailed(int code) {
  if (code != 0) throw EInOutError(code);
}

}  // namespace

std::intptr_t TRecordFile::OpenHandle() const {
  if (!IsOpen()) throw EInOutError(103);
  return handle_.get();
}

void TRecordFile::Seek(std::int64_t record) {
  RaiseIfFailed(
      backend::SeekRecordFile(OpenHandle(), record * static_cast<std::int64_t>(recordSize_)));
}

void TRecordFile::Read(void* record) {
  std::size_t done = 0;
  RaiseIfFailed(backend::ReadRecordFile(OpenHandle(), record, recordSize_, done));
  if (done < recordSize_) throw EInOutError(100);
}

void TRecordFile::Write(const void* record) {
  std::size_t done = 0;
  RaiseIfFailed(backend::WriteRecordFile(OpenHandle(), record, recordSize_, done));
  if (done < recordSize_) throw EInOutError(101);
}

void TRecordFile::Close() {
  RaiseIfFailed(backend::CloseRecordFile(OpenHandle()));
  handle_.release();
}

std::int64_t TRecordFile::FileSizeBytes() {
  std::int64_t size = 0;
  RaiseIfFailed(backend::RecordFileSize(OpenHandle(), size));
  return size;
}

}  // namespace plat
