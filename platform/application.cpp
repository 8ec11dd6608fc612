#include "platform/application.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/controls.h"

namespace plat {

TApplication* Application = nullptr;

TApplication::TApplication() : TComponent(nullptr) { Application = this; }

TApplication::~TApplication() {
  // The forms go before the application window they belong to.
  while (!Components().empty()) delete Components().back();  // NOLINT: owned
  if (handle_) backend::DestroyApplicationWindow();
  if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {
  if (!handle_) handle_ = backend::CreateApplicationWindow(title_);
}

void TApplication::SetTitle(const AnsiString& title) {
  title_ = title;
  if (handle_) backend::SetApplicationTitle(title_);
}

void TApplication::Register(TForm* form) {
  if (!mainForm_) mainForm_ = form;
  form->CreateWindowAndRunOnCreate();
}

void TApplication::Run() {
  if (mainForm_ && !terminated_) mainForm_->Show();
  backend::RunMessageLoop([this] { return terminated_; });
}

void TApplication::Terminate() {
  terminated_ = true;
  backend::PostCall([] {});  // wakes the loop so it sees the flag
}

void TApplication::Dispatch(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const Exception& e) {
    ShowException(e);
  } catch (const std::exception& e) {
    ShowException(Exception(e.what(), std::current_exception()));
  }
}

void ReportException() noexcept {
  try {
    try {
      throw;
    } catch (const Exception& e) {
      if (Application) Application->ShowException(e);
    } catch (const std::exception& e) {
      if (Application) Application->ShowException(Exception(e.what(), std::current_exception()));
    } catch (...) {
      if (Application)
        Application->ShowException(Exception("Unknown exception", std::current_exception()));
    }
  } catch (...) {
    // Nothing is left to report it with: the message loop carries on.
  }
}

void TApplication::ShowException(const Exception& e) {
  auto contains = [](const std::vector<AnsiString>& list, const AnsiString& m) {
    return std::find(list.begin(), list.end(), m) != list.end();
  };
  const AnsiString& message = e.Message();
  if (contains(openErrors_, message) || contains(pendingErrors_, message)) return;
  if (!openErrors_.empty()) {
    pendingErrors_.push_back(message);
    return;
  }
  AnsiString next = message;
  for (;;) {
    openErrors_.push_back(next);
    MessageBox(ErrorBoxText(next), title_, MB_OK_ | MB_ICONERROR_);
    openErrors_.pop_back();
    if (pendingErrors_.empty()) break;
    next = pendingErrors_.front();
    pendingErrors_.erase(pendingErrors_.begin());
  }
}

int TApplication::MessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags) {
  return backend::ShowMessageBox(text, caption, flags);
}

void TApplication::FormActivated(TForm* form) {
  // Only the program's own forms count: a message box closing over a form
  // gives the focus back to it without a new activation.
  if (lastActive_ == form) return;
  lastActive_ = form;
  form->DoActivate();
}

void TApplication::FormVisibilityChanged() {
  bool any = false;
  for (auto* c : Components())
    if (auto* f = dynamic_cast<TForm*>(c); f && f->Visible()) any = true;
  backend::ShowTaskbarButton(any);
}

}  // namespace plat
