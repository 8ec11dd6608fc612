// Whole files and folder listings, for what the program reads and writes in
// one piece (the clips of a voice pack). Paths are UTF-8, with "\" between
// their parts as Windows names them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "error_codes.h"

namespace plat {

// The names of the folders right inside `folder` ("." and ".." left out), in
// no set order; none when it cannot be listed.
std::vector<std::string> ListSubfolders(const std::string& folder);
// The names of the files right inside `folder`, likewise.
std::vector<std::string> ListFiles(const std::string& folder);

struct TFileBytes {
  int Error = 0;  // 0, or the system's code (ERROR_FILE_TOO_LARGE_ over the cap)
  std::vector<std::uint8_t> Bytes;
};
// The whole file, when it holds at most `maxBytes`; nothing of a larger one
// is kept. The file is opened for reading, sharing reading only, so nobody
// writes it while it is read.
TFileBytes ReadWholeFile(const std::string& path, std::size_t maxBytes);

// Writes `bytes` as a new file beside `path`, and then puts it in place of
// the file there, if any: a reader never finds it half written, and where
// the write fails (a full disk) the old file stays as it was. 0, or the
// system's code.
int WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);

// A new file holding `bytes` (an existing one is emptied first), on the
// disk when it returns 0; else the system's code, and what it holds then is
// no one's to read. Nobody else opens it meanwhile.
int WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes);

// The staged write under every whole-file write: `writeNew` makes the new
// file it is given (0 or the system's code), which then replaces `path`;
// after any failure the new file is removed and `path` is as it was.
int WriteStaged(const std::string& path, const std::function<int(const std::string&)>& writeNew);

}  // namespace plat
