// One owner for every system handle: a small move-only RAII template whose
// aliases are one line naming the close function. Own only what you created.
#pragma once

#include <cstdint>
#include <utility>

namespace plat {

// Which values of a handle type hold nothing: the policy names the one a
// handle holds when empty and says which others are no handle either.
struct NullIsInvalid {
  template <class H>
  static H Value() {
    return H{};
  }
  template <class H>
  static bool Valid(H h) {
    return h != H{};
  }
};
// CreateFile's INVALID_HANDLE_VALUE (-1), and null, which other calls give.
struct NullOrMinusOneIsInvalid {
  template <class H>
  static H Value() {
    return reinterpret_cast<H>(std::intptr_t{-1});
  }
  template <class H>
  static bool Valid(H h) {
    return h != Value<H>() && h != H{};
  }
};

template <class H, auto Close, class Invalid = NullIsInvalid>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(H h) : h_(h) {}
  ~UniqueHandle() { reset(); }
  UniqueHandle(UniqueHandle&& o) noexcept : h_(o.release()) {}
  UniqueHandle& operator=(UniqueHandle&& o) noexcept {
    if (this != &o) reset(o.release());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  H get() const { return h_; }
  explicit operator bool() const { return Invalid::Valid(h_); }
  H release() { return std::exchange(h_, None()); }
  void reset(H h = None()) {
    if (Invalid::Valid(h_)) Close(h_);
    h_ = h;
  }
  // For functions that return a handle through a pointer.
  H* put() {
    reset();
    return &h_;
  }

 private:
  static H None() { return Invalid::template Value<H>(); }
  H h_ = None();
};

}  // namespace plat
