#include "platform/errors.h"

#include <limits>

#include "platform/text.h"

namespace plat {

AnsiString InOutErrorMessage(int code) {
  switch (code) {
    case 2:
      return "File not found";
    case 3:
      return "Invalid filename";
    case 4:
      return "Too many open files";
    case 5:
      return "File access denied";
    case 100:
      return "Read beyond end of file";
    case 101:
      return "Disk full";
    default:
      return FormatMessage1("I/O error %d", std::to_string(code));
  }
}

EInOutError::EInOutError(int code) : Exception(InOutErrorMessage(code)), code_(code) {}

EOSError::EOSError(std::string_view what, std::uint32_t code, std::string_view systemText)
    : Exception(AnsiString(what) + (systemText.empty() ? "" : ": ") + AnsiString(systemText) +
                " (" + std::to_string(code) + ")"),
      code_(code) {}

namespace {

// The text with each control byte as #n: a NUL would end the box's text
// there, and the others show as nothing a user can name.
AnsiString Readable(std::string_view s) {
  AnsiString out;
  for (const char c : s) {
    const auto byte = static_cast<unsigned char>(c);
    out += byte < 0x20 ? "#" + std::to_string(byte) : AnsiString(1, c);
  }
  return out;
}

}  // namespace

int StrToInt(std::string_view s) {
  // Decimal with an optional sign; leading blanks are allowed, as is a
  // hexadecimal form with "$" or "0x", like the run time's conversion.
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16, ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16, i += 2;
  }
  long long value = 0;
  const std::size_t first = i;
  for (; i < s.size(); ++i) {
    int d;
    const char c = s[i];
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      break;
    value = value * base + d;
    if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) break;
  }
  if (negative) value = -value;
  if (i == first || i != s.size() || value > std::numeric_limits<int>::max() ||
      value < std::numeric_limits<int>::min())
    throw EConvertError(FormatMessage1("'%s' is not a valid integer value", Readable(s)));
  return static_cast<int>(value);
}

int StrToIntDef(std::string_view s, int fallback) {
  try {
    return StrToInt(s);
  } catch (const EConvertError&) {
    return fallback;
  }
}

AnsiString ErrorBoxText(const AnsiString& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

}  // namespace plat
