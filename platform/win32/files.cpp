#include "platform/files.h"

#include "platform/backend.h"
#include "platform/win32/handle.h"
#include "platform/win32/utf8.h"

namespace plat {
namespace {

void CloseFind(HANDLE h) { FindClose(h); }
// FindFirstFile reports failure as INVALID_HANDLE_VALUE: stored as null.
using UniqueFind = win32::UniqueHandle<HANDLE, CloseFind>;

HANDLE Valid(HANDLE h) { return h == INVALID_HANDLE_VALUE ? nullptr : h; }

}  // namespace

namespace backend {

// The search's limit to folders is only a hint: the attribute decides.
std::vector<std::string> ListFolder(const std::string& folder, bool folders) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found{};
  const UniqueFind find(Valid(FindFirstFileExW(
      win32::Widen(folder + "\\*").c_str(), FindExInfoBasic, &found,
      folders ? FindExSearchLimitToDirectories : FindExSearchNameMatch, nullptr, 0)));
  if (!find) return names;
  do {
    const std::wstring_view name = found.cFileName;
    if (((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == folders && name != L"." &&
        name != L"..")
      names.push_back(win32::Narrow(name));
  } while (FindNextFileW(find.get(), &found));
  return names;
}

}  // namespace backend
}  // namespace plat
