// Fixed-capacity short strings: a length byte and the characters, nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace plat {

template <std::size_t N>
struct ShortString {
  std::uint8_t Length = 0;
  char Chars[N] = {};

  ShortString() = default;
  ShortString(std::string_view s) { assign(s); }  // NOLINT: strings convert implicitly

  // Longer text is cut to the capacity, as an assignment to a short string does.
  void assign(std::string_view s) {
    std::size_t n = s.size() < N ? s.size() : N;
    Length = static_cast<std::uint8_t>(n);
    std::memcpy(Chars, s.data(), n);
  }
  ShortString& operator=(std::string_view s) {
    assign(s);
    return *this;
  }

  // The value; a length byte above the capacity (only a foreign file can hold
  // one) is read as the capacity, never beyond the field.
  std::string_view view() const { return {Chars, Length < N ? Length : N}; }
  std::string str() const { return std::string(view()); }
  bool empty() const { return Length == 0; }

  // Equal when the length and the characters match.
  friend bool operator==(const ShortString& a, std::string_view b) {
    return a.Length == b.size() && a.view() == b;
  }
  friend bool operator==(const ShortString& a, const ShortString& b) {
    return a.Length == b.Length && a.view() == b.view();
  }
};

}  // namespace plat
