// Runs a function when the scope ends, however it ends: for state to put
// back (a counter, a selected object, a saved error code).
#pragma once

#include <utility>

namespace plat {

template <class F>
class [[nodiscard]] ScopeGuard {
 public:
  explicit ScopeGuard(F f) : f_(std::move(f)) {}
  ~ScopeGuard() { f_(); }
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;

 private:
  F f_;
};

}  // namespace plat
