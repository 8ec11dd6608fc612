// The application object: title, hidden application window, forms, message
// loop, message boxes and the standard error box.
#pragma once

#include <functional>
#include <vector>

#include "component.h"
#include "errors.h"

namespace plat {

class TForm;

// Message box flags and answers, with their Windows values.
constexpr unsigned MB_OK_ = 0x0;
constexpr unsigned MB_ICONERROR_ = 0x10;
constexpr int IDOK_ = 1;

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  void Initialize();
  const AnsiString& Title() const { return title_; }
  void SetTitle(const AnsiString& title);

  // The hidden application window: owner of every form and message box, and
  // carrier of the taskbar button while one of the program's windows is visible.
  WindowHandle Handle() const { return handle_; }

  // Creates a form owned by the application; the first one becomes the main
  // form. Runs the form's creation (its window, then its OnCreate).
  template <class F>
  void CreateForm(F*& reference) {
    auto* form = Make<F>(this);
    reference = form;
    Register(form);
  }
  TForm* MainForm() const { return mainForm_; }

  // Shows the main form and runs the message loop until the main form is
  // closed or Terminate is called.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }

  // Runs an event handler: an exception that leaves it is shown in the
  // standard error box, and the program carries on.
  void Dispatch(const std::function<void()>& handler);
  // The standard error box for an exception. While an
  // error box is open, an error with the same message is not shown again;
  // one with another message is shown once the open box has been closed.
  void ShowException(const Exception& e);

  // A modal message box owned by the application window; runs a nested loop
  // in which timer events go on.
  int MessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags);

  // The form that last held the keyboard focus among the program's own forms.
  TForm* LastActiveForm() const { return lastActive_; }
  void FormActivated(TForm* form);  // called by the backend on activation
  void FormVisibilityChanged();     // called by the backend; updates the taskbar button

 private:
  void Register(TForm* form);

  AnsiString title_;
  TForm* mainForm_ = nullptr;
  TForm* lastActive_ = nullptr;
  bool terminated_ = false;
  std::vector<AnsiString> openErrors_;     // messages of the error boxes now open
  std::vector<AnsiString> pendingErrors_;  // waiting for the open box to close
  WindowHandle handle_{};
};

// The edge of every window procedure, for the backends: the exception being
// handled, of any type, is shown in the application's error box (dropped
// when there is no application), and nothing leaves it; the message loop
// carries on. Nothing may unwind through the system's frames.
void ReportException() noexcept;

// The program's start, which the program defines: the backend's entry
// point (WinMain on Windows) runs it once the process is made safe, and the
// process ends with what it returns.
int ProgramMain();

// The one application object.
extern TApplication* Application;

}  // namespace plat
