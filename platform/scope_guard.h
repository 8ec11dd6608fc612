// Runs a function when the scope ends, however it ends: for state to put
// back (a counter, a selected object, a saved error code), or, dismissed
// once the work has succeeded, for what only a failure must undo.
#pragma once

#include <utility>

namespace plat {

template <class F>
class [[nodiscard]] ScopeGuard {
 public:
  explicit ScopeGuard(F f) : f_(std::move(f)) {}
  ~ScopeGuard() {
    if (armed_) f_();
  }
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;

  // The work is done: nothing to undo.
  void Dismiss() { armed_ = false; }

 private:
  F f_;
  bool armed_ = true;
};

}  // namespace plat
