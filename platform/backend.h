// The primitives a backend gives the class library: the rules of what a
// record file, a registry accessor, a timer, an icon, a form and a control
// do are written once in platform/*.cpp over these. platform/win32 and
// platform/sim each implement all of it, together with the platform headers'
// functions that are the system's own services (winapi.h, kernel.h,
// shell.h, sound, the profile read, the hotkey registration).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "accessibility.h"
#include "clock.h"
#include "controls.h"
#include "menu.h"
#include "profile.h"
#include "record_file.h"
#include "registry.h"
#include "timer.h"

namespace plat::backend {

// Time and locale.
TDateTime LocalNow();
TDateTime UtcNow();
int UtcOffsetMinutes(TDateTime utc);
std::uint64_t TickCount64();
struct LocaleNames {
  std::array<AnsiString, 12> Months;  // January first, in Windows-1254
  std::array<AnsiString, 7> Days;     // Sunday first
  AnsiString TimeSeparator = ":";
};
const LocaleNames& UserLocale();

// Timers: a running timer fires TTimer::Fire through the message loop every
// `interval` ms until stopped. Raises EOSError when the system has none to give.
std::uintptr_t StartTimer(TTimer& timer, std::uint32_t interval);
void StopTimer(std::uintptr_t id);

// Message loops. Runs messages until `done` returns true (checked after each
// message). The application's loop and every nested loop use it.
void RunMessageLoop(const std::function<bool()>& done);
// Runs `call` later from the message loop (a posted message).
void PostCall(std::function<void()> call);

// The application window.
WindowHandle CreateApplicationWindow(const AnsiString& title);
void SetApplicationTitle(const AnsiString& title);
// Shows or hides the taskbar button carried by the application window.
void ShowTaskbarButton(bool show);
void DestroyApplicationWindow();

// Modal box owned by the application window; runs a nested loop.
int ShowMessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags);

// Forms. CreateFormWindow makes the hidden window and its controls' windows;
// DestroyFormWindow destroys them (the form forgets their handles).
void CreateFormWindow(TForm& form);
void DestroyFormWindow(TForm& form);
// Centres, shows, brings to the front (restoring a minimised window) and focuses.
void ShowForm(TForm& form);
void HideForm(TForm& form);

// A control's part in the backend: each backend has a class of its own
// for each class of control, made by the one of these that takes it, and
// drives the control's window through it. A new kind of control is a new
// class here and in each backend, and nothing else.
class TNativeControl {
 public:
  virtual ~TNativeControl() = default;
};
std::unique_ptr<TNativeControl> MakeNative(TEdit& control);
std::unique_ptr<TNativeControl> MakeNative(TLabel& control);
std::unique_ptr<TNativeControl> MakeNative(TImage& control);
std::unique_ptr<TNativeControl> MakeNative(TMemo& control);
std::unique_ptr<TNativeControl> MakeNative(TBevel& control);
std::unique_ptr<TNativeControl> MakeNative(TCheckBox& control);
std::unique_ptr<TNativeControl> MakeNative(TRadioGroup& control);
std::unique_ptr<TNativeControl> MakeNative(TComboBox& control);
std::unique_ptr<TNativeControl> MakeNative(TButton& control);
std::unique_ptr<TNativeControl> MakeNative(TTrackBar& control);
std::unique_ptr<TNativeControl> MakeNative(TProgressBar& control);
std::unique_ptr<TNativeControl> MakeNative(THotKeyEdit& control);
std::unique_ptr<TNativeControl> MakeNative(TSpeedButton& control);

// What the user changes in a control's native window (which it has): its
// text, and its one value by kind (a check box's check 0 or 1, a list's item
// index, a slider's position, a hotkey control's key | modifiers << 16).
AnsiString ControlText(const TControl& control);
void SetControlText(const TControl& control, const AnsiString& text);
int ControlValue(const TControl& control);
void SetControlValue(const TControl& control, int value);
// Disabling the control that has the focus leaves it nowhere (no window
// has it, and the keys reach nothing).
void EnableControl(const TControl& control, bool enabled);
// The keyboard focus in the program: whether `control` (a window of its own)
// has it; the window that has it (none: null); a move to the next control in
// the tab order of `control`'s form that takes it, as Tab does, or with none
// to the form itself, which returns the window given it; a move to `window`.
bool HasFocus(const TControl& control);
WindowHandle FocusedWindow();
WindowHandle FocusNext(const TControl& control);
void Focus(WindowHandle window);
// Tells screen readers of a change to the control's window.
void RaiseAccessibleEvent(const TControl& control, TAccEvent event);
// A combo box's window takes its Items anew.
void SetControlItems(const TComboBox& combo);
// The width of one line of `text` in `font`, and the height of a line of it,
// as drawn at the system's DPI (a face does not widen evenly with the scale),
// told in pixels at 96 DPI, rounded up.
int TextWidth(const TFont& font, const AnsiString& text);
int LineHeight(const TFont& font);

// The user's high-contrast setting, and a system colour by its index (as
// GetSysColor's), both as the system has them now.
bool HighContrast();
TColor SystemColor(int index);

// Icons of the program's resources, at a size in pixels (0: the system's
// standard size); null when there is none.
IconHandle LoadIconResource(int id, int size);
// The size the shell shows in the notification area at the system's DPI.
int SmallIconSize();
IconHandle CopyIcon(IconHandle icon);

// Popup menus: opens the menu at (x, y) with its submenus, returns the item
// chosen (of the menu or of a submenu), or none; whether it is a command is
// TMenuItem's to say.
TMenuItem* TrackPopup(TPopupMenu& menu, int x, int y);

// Files, unbuffered: record files shared for reading and writing, and the
// whole files of platform/files.cpp, which share less. Each returns 0 or the
// system's error code.
enum class FileOpening : std::uint8_t {
  Existing,          // for reading and writing
  ExistingReadOnly,  // a write through it fails
  Create,            // an existing file is emptied
  OpenOrCreate,      // an existing file keeps its bytes
  ReadWhole,         // existing, for reading from start to end, sharing reading only
  CreateAlone,       // for writing, shared with nobody; an existing file is emptied
};
int OpenRecordFile(const std::string& utf8Path, FileOpening how, RecordFileHandle& file);
// Moves to a byte position.
int SeekRecordFile(std::intptr_t file, std::int64_t position);
// Reads up to `size` bytes at the position into `bytes`; `done` of them,
// fewer only at the end of the file.
int ReadRecordFile(std::intptr_t file, void* bytes, std::size_t size, std::size_t& done);
// Writes `size` bytes at the position; `done` of them, fewer when the disk
// filled up part way.
int WriteRecordFile(std::intptr_t file, const void* bytes, std::size_t size, std::size_t& done);
// What was written is on the disk when it returns 0.
int FlushRecordFile(std::intptr_t file);
// On failure the handle stays as it was.
int CloseRecordFile(std::intptr_t file);
int RecordFileSize(std::intptr_t file, std::int64_t& size);

// Registry keys and their string values; value names are the program's
// Windows-1254 text, data UTF-8. Each returns 0 or the system's error code.
// `subKey` is taken from the root, without a leading "\".
int OpenRegistryKey(TRootKey root, const AnsiString& subKey, std::uint32_t access, bool canCreate,
                    RegistryKeyHandle& key);
int SetRegistryString(std::intptr_t key, const AnsiString& name, const std::string& utf8Value);
// A REG_SZ or REG_EXPAND_SZ value into `utf8Value`; with none, only whether it is there.
int QueryRegistryString(std::intptr_t key, const AnsiString& name, std::string* utf8Value);
int DeleteRegistryValue(std::intptr_t key, const AnsiString& name);

// Profile files (a whole file is written by WriteProfileFile). Each returns
// 0 or the system's error code. The entries into a new file that holds
// only the UTF-16 byte-order mark, through the profile API:
int WriteProfileEntries(const std::string& utf8Path, const std::vector<TProfileEntry>& entries);
// Puts the file in place of `to`, on disk when it returns.
int MoveFileOver(const std::string& from, const std::string& to);
void RemoveFile(const std::string& utf8Path);

// Folder listings: the names right inside `folder` of its folders, or of
// its files ("." and ".." left out); none when it cannot be listed.
std::vector<std::string> ListFolder(const std::string& folder, bool folders);

// The bytes of the WAVE resource `name` ("#504") of `module`, alive as long
// as the module; empty when there is none.
std::span<const std::uint8_t> WaveResource(const char* name, ModuleHandle module);
// The same bytes read through a view of the program's file of their own,
// apart from its loaded image, and the view: the bytes stay readable while
// it is held, and their pages leave the process with it. Nothing (no view)
// when the resource is not the exe's, or its file cannot be mapped or no
// longer holds it there.
struct TFileView {
  std::shared_ptr<const void> View;
  std::span<const std::uint8_t> Bytes;
};
TFileView WaveFileView(const char* name, ModuleHandle module);

}  // namespace plat::backend
