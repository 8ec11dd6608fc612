#include "platform/win32/last_error.h"

#include <windows.h>

#include "platform/errors.h"
#include "platform/win32/utf8.h"

namespace plat::win32 {

void ThrowLastError(std::string_view what) {
  const DWORD code = GetLastError();
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message(text ? text : L"", length);
  LocalFree(text);
  // The system's texts end in a full stop and a line break.
  while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' ||
                              message.back() == L'.' || message.back() == L' '))
    message.pop_back();
  throw EOSError(what, code, AnsiText(message));
}

}  // namespace plat::win32
