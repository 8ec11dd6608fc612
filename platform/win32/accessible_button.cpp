/*
 * Answers a screen reader's request for a button by wrapping the standard accessible object of its
 * window. AnswerAccessibleButton creates that object, gives it to an AccessibleButton and turns
 * the wrapper into the message result. The wrapper answers name, role and default action for the
 * button itself, and forwards child requests and the remaining questions to the standard object.
 * Its lifetime follows COM reference counting, and it holds one reference to the standard object
 * until its own last one goes.
 */
#include "platform/win32/accessible_button.h"

#include <oleacc.h>

#include <string>

#include "platform/errors.h"
#include "platform/win32/gui.h"
#include "platform/win32/system_dll.h"

namespace plat::win32 {
namespace {

// What a screen reader asks of the button's client area: the standard
// object's answers (place, state, parent, navigation), but a push button's
// role and the caption as its name. It keeps only the window's handle, so a
// reader that holds it after the window is gone gets the standard object's
// errors, never a dangling pointer.
class AccessibleButton final : public IAccessible {
 public:
  // Takes over the caller's reference to `standard` without adding one, so the caller must not
  // release it afterwards.
  AccessibleButton(HWND button, IAccessible* standard) : button_(button), standard_(standard) {}

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    // IAccessible derives from IDispatch, and that from IUnknown, so one pointer serves all three.
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
      *object = static_cast<IAccessible*>(this);
      // The pointer handed out carries a reference of its own, which the receiver gives back
      // through Release.
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because the object, and references_ with it, may be gone by the
    // return. The interlocked calls keep it right when references are dropped on different
    // threads.
    const ULONG left = InterlockedDecrement(&references_);
    if (left == 0) {
      standard_->Release();
      delete this;  // NOLINT: a COM object ends with its last reference
    }
    return left;
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    // The IDispatch methods are forwarded together: the ids that GetIDsOfNames gives have a
    // meaning only to the object whose Invoke receives them.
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

  // IAccessible: what is the button's own.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    // A question about anything but the button itself goes on before the arguments are looked at,
    // so the standard object decides how to answer it.
    if (!IsSelf(child)) return standard_->get_accName(child, name);
    if (!name) return E_POINTER;
    // The wrapper can outlive its window, and the caption is read afresh for each request, so a
    // dead handle is reported instead of being read as an empty name.
    if (!IsWindow(button_)) return RPC_E_DISCONNECTED;
    // Since the text is not stored, a changed caption shows up in the next answer.
    return Text(WideWindowText(button_), name);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!IsSelf(child)) return standard_->get_accRole(child, role);
    if (!role) return E_POINTER;
    // The type tag tells the reader which member of the VARIANT is filled, so it must match the
    // lVal set next.
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_PUSHBUTTON;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!IsSelf(child)) return standard_->get_accDefaultAction(child, action);
    if (!action) return E_POINTER;
    // The caller owns the returned string, which is why even fixed text is allocated anew for each
    // request.
    return Text(L"Bas", action);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    // S_OK here means that the click was queued, not that its handler has run; a failed post, as
    // for a destroyed window, is reported as disconnected.
    if (!IsSelf(child)) return standard_->accDoDefaultAction(child);
    // Posted: the click runs from the program's own message loop, not inside the reader's call.
    return PostMessageW(button_, BM_CLICK, 0, 0) ? S_OK : RPC_E_DISCONNECTED;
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
    // State is left to the standard object, which looks at the window when asked, so no copy of it
    // is kept here that could go stale.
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
  // Private, so that the object can be neither placed on the stack nor deleted from outside:
  // Release is the one way it ends.
  ~AccessibleButton() = default;

  // Child ids arrive as VARIANTs. Both the type and the value are tested, because lVal means
  // nothing under another type tag.
  static bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
  }

  // Makes a BSTR, the string type COM callers free themselves. The length is passed explicitly, so
  // an empty text still gives a valid empty string, and null means that memory ran out.
  static HRESULT Text(const std::wstring& text, BSTR* out) {
    static const auto allocate =
        SystemFunction<decltype(&::SysAllocStringLen)>(L"oleaut32.dll", "SysAllocStringLen");
    *out = allocate(text.c_str(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
  }

  HWND button_;
  IAccessible* standard_;  // owned: released with the last reference
  // Starts at one for the creator, which must call Release once it has passed the object on.
  LONG references_ = 1;
};

}  // namespace

// Both functions are looked up before any object exists, so a lookup that throws leaves nothing to
// release. A static whose initialiser throws stays unset, and the next request tries again.
LRESULT AnswerAccessibleButton(HWND button, WPARAM wParam) try {
  static const auto createStandard = SystemFunction<decltype(&::CreateStdAccessibleObject)>(
      L"oleacc.dll", "CreateStdAccessibleObject");
  static const auto result =
      SystemFunction<decltype(&::LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
  IAccessible* standard = nullptr;
  if (FAILED(createStandard(button, OBJID_CLIENT, __uuidof(IAccessible),
                            reinterpret_cast<void**>(&standard))))
    return 0;
  auto* accessible = new AccessibleButton(button, standard);  // NOLINT: COM reference counting
  const LRESULT answer = result(__uuidof(IAccessible), wParam, accessible);
  // If LresultFromObject failed and kept no reference, this ends the wrapper, and the standard
  // object's reference goes with it.
  accessible->Release();  // LresultFromObject holds its own reference while it is needed
  // A negative result is an error code, not an answer for the reader, so it becomes the 0 that
  // means no object.
  return answer < 0 ? 0 : answer;
} catch (const Exception&) {
  // A reader's question is no cause for an error box: the plain client area it is.
  return 0;
}

}  // namespace plat::win32
