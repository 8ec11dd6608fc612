#include "platform/win32/accessible.h"

#include <commctrl.h>
#include <oleacc.h>

#include <string>

#include "platform/accessibility.h"
#include "platform/errors.h"
#include "platform/win32/gui.h"
#include "platform/win32/system_dll.h"

namespace plat::win32 {
namespace {

// What a screen reader asks of a control's client area: the standard
// object's answers (place, state, value, parent, navigation), but the role
// and name given it. They are taken when the reader asks for the object,
// which it does again after a change is announced. It keeps only the
// window's handle, so a reader that holds it after the window is gone gets
// the standard object's errors, never a dangling pointer.
class AccessibleControl final : public IAccessible {
 public:
  AccessibleControl(HWND window, IAccessible* standard, std::wstring name, TAccRole role)
      : window_(window), standard_(standard), name_(std::move(name)), role_(role) {}

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = InterlockedDecrement(&references_);
    if (left == 0) {
      standard_->Release();
      delete this;  // NOLINT: a COM object ends with its last reference
    }
    return left;
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT n, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(n, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* badArgument) override {
    return standard_->Invoke(id, iid, locale, flags, params, result, exception, badArgument);
  }

  // IAccessible: what is the control's own.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!IsSelf(child)) return standard_->get_accName(child, name);
    if (!name) return E_POINTER;
    if (!IsWindow(window_)) return RPC_E_DISCONNECTED;
    return Text(name_, name);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!IsSelf(child)) return standard_->get_accRole(child, role);
    if (!role) return E_POINTER;
    role->vt = VT_I4;
    role->lVal = static_cast<LONG>(role_);
    return S_OK;
  }
  // A push button of the program's own class is pressed as the system's are.
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!IsSelf(child) || role_ != TAccRole::PushButton)
      return standard_->get_accDefaultAction(child, action);
    if (!action) return E_POINTER;
    return Text(L"Bas", action);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!IsSelf(child) || role_ != TAccRole::PushButton)
      return standard_->accDoDefaultAction(child);
    // Posted: the click runs from the program's own message loop, not inside the reader's call.
    return PostMessageW(window_, BM_CLICK, 0, 0) ? S_OK : RPC_E_DISCONNECTED;
  }

  // IAccessible: the standard object's.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    return standard_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return standard_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return standard_->get_accDescription(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
    return standard_->get_accKeyboardShortcut(child, keys);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return standard_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return standard_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    return standard_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  ~AccessibleControl() = default;

  static bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
  }

  static HRESULT Text(const std::wstring& text, BSTR* out) {
    static const auto allocate =
        SystemFunction<decltype(&::SysAllocStringLen)>(L"oleaut32.dll", "SysAllocStringLen");
    *out = allocate(text.c_str(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
  }

  HWND window_;
  IAccessible* standard_;  // owned: released with the last reference
  std::wstring name_;
  TAccRole role_;
  LONG references_ = 1;
};

LRESULT Answer(HWND window, WPARAM wParam, const TControl& control) try {
  static const auto createStandard = SystemFunction<decltype(&::CreateStdAccessibleObject)>(
      L"oleacc.dll", "CreateStdAccessibleObject");
  static const auto result =
      SystemFunction<decltype(&::LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
  IAccessible* standard = nullptr;
  if (FAILED(createStandard(window, OBJID_CLIENT, __uuidof(IAccessible),
                            reinterpret_cast<void**>(&standard))))
    return 0;
  // NOLINTNEXTLINE: COM reference counting
  auto* accessible =
      new AccessibleControl(window, standard, WideText(AccessibleName(control)), control.Role());
  const LRESULT answer = result(__uuidof(IAccessible), wParam, accessible);
  accessible->Release();  // LresultFromObject holds its own reference while it is needed
  return answer < 0 ? 0 : answer;
} catch (const Exception&) {
  // A reader's question is no cause for an error box: the plain client area it is.
  return 0;
}

// The control's window procedure comes after this one: the control lives
// as long as its window, whose last message takes this procedure away.
LRESULT CALLBACK Subclass(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                          DWORD_PTR control) {
  if (msg == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT)
    if (const LRESULT answer = Answer(window, wParam, *reinterpret_cast<const TControl*>(control)))
      return answer;
  if (msg == WM_NCDESTROY) RemoveWindowSubclass(window, &Subclass, id);
  return DefSubclassProc(window, msg, wParam, lParam);
}

}  // namespace

void AnswerReaders(HWND window, const TControl& control) {
  SetWindowSubclass(window, &Subclass, 0, reinterpret_cast<DWORD_PTR>(&control));
}

}  // namespace plat::win32
