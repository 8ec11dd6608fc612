#include "platform/hotkey.h"

#include "platform/application.h"
#include "platform/winapi.h"

namespace plat {
namespace {

// The one id of the hidden window's one combination.
constexpr int kHotKeyId = 1;

}  // namespace

THotKey::THotKey(TComponent* owner) : TComponent(owner) {
  window_ = plat::AllocateHWnd([this](TMessage& message) {
    if (message.Msg == WM_HOTKEY_ && message.WParam_ == kHotKeyId) {
      if (OnHotKey) Application->Dispatch([this] { OnHotKey(this); });
      return;
    }
    message.Result = plat::DefWindowProcA(window_, message.Msg, message.WParam_, message.LParam_);
  });
}

THotKey::~THotKey() {
  Release();
  plat::DeallocateHWnd(window_);
}

bool THotKey::SetKey(std::uint32_t modifiers, std::uint32_t key) {
  // A second registration under the same id would keep the first one too.
  Release();
  if (key == 0) return true;
  held_ = plat::RegisterHotKey(
      window_, kHotKeyId,
      (modifiers & (MOD_ALT_ | MOD_CONTROL_ | MOD_SHIFT_ | MOD_WIN_)) | MOD_NOREPEAT_, key);
  return held_;
}

void THotKey::Release() {
  if (held_) plat::UnregisterHotKey(window_, kHotKeyId);
  held_ = false;
}

}  // namespace plat
