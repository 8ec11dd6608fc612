// The exceptions of the program and the conversions that raise them.
#pragma once

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "types.h"

namespace plat {

// Base of every exception the program raises; the message is Windows-1254 text.
class Exception : public std::exception {
 public:
  explicit Exception(AnsiString message) : message_(std::move(message)) {}
  // One that reports another exception keeps it as its cause; the message
  // alone is what the error box shows.
  Exception(AnsiString message, std::exception_ptr cause)
      : message_(std::move(message)), cause_(std::move(cause)) {}
  const AnsiString& Message() const { return message_; }
  const std::exception_ptr& Cause() const { return cause_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  AnsiString message_;
  std::exception_ptr cause_;
};

// A failed file operation with its I/O code.
class EInOutError : public Exception {
 public:
  explicit EInOutError(int code);
  int ErrorCode() const { return code_; }

 private:
  int code_;
};

// A failed system call: what could not be done, with the system's error
// code and its text ("A timer cannot be started: Not enough quota (1816)").
class EOSError : public Exception {
 public:
  EOSError(std::string_view what, std::uint32_t code, std::string_view systemText);
  std::uint32_t ErrorCode() const { return code_; }

 private:
  std::uint32_t code_;
};

// The message of an I/O code: "File not found" (2), ..., "I/O error %d" otherwise.
AnsiString InOutErrorMessage(int code);

class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

class ERegistryException : public Exception {
 public:
  using Exception::Exception;
};

// Decimal text to integer; anything else raises
// EConvertError("'%s' is not a valid integer value"), control bytes of the
// text shown as #n (#0 for a NUL).
int StrToInt(std::string_view s);
// The same, with `fallback` for a text that is not a number.
int StrToIntDef(std::string_view s, int fallback);

// The text of the standard error box: the message, with a full stop added
// when its last character sorts after "." in the code page.
AnsiString ErrorBoxText(const AnsiString& message);

}  // namespace plat
