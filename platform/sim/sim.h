// The simulated desktop: a model of the Windows services the program uses,
// running in virtual time, for the native tests.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../accessibility.h"
#include "../clock.h"
#include "../registry.h"
#include "../shell.h"
#include "../types.h"

namespace sim {

using plat::TDateTime;
using plat::WindowHandle;

// A fresh desktop: virtual time 0, wall clock 2004-03-05 14:19:55, tick count
// 10 minutes after boot, Turkish locale, empty tray, no windows, empty
// registry (with the Run keys present), no mutexes, no faults.
void Reset();

// Virtual time in ms since reset. Advance() delivers due timer events and
// posted messages in time order, through the same message queue the program
// uses; nothing sleeps. A nested loop (message box, popup menu) that is
// still open when the target is reached keeps running to its answer.
std::uint64_t Now();
void Advance(std::uint64_t ms);
// Runs the messages already posted, without moving time.
void RunPending();

// The local time zone: its standard offset from UTC, and whether it keeps
// the European summer time, an hour ahead from 01:00 UTC on the last Sunday
// of March to 01:00 UTC on the last Sunday of October. Fresh: UTC itself.
struct TimeZone {
  int StandardMinutes = 0;
  bool EuropeanSummerTime = false;
};
// Set before the wall clock: a wall clock already set keeps its instant.
void SetTimeZone(const TimeZone& zone);

// The wall clock (local time) moves with virtual time; tests may set or
// move it apart. It is set to the first instant that shows `value`; moving
// it moves the instant.
void SetWallClock(TDateTime value);
void ShiftWallClock(double days);
// The wall clock's exact time at a moment of virtual time (not as the
// program reads it, in clock-tick steps), for measuring what happened when.
TDateTime WallClockAt(std::uint64_t virtualMs);
// Milliseconds since boot, as the tick count reports it now.
void SetTickCount(std::uint64_t ms);
// The system refuses every new timer with that code (0: it gives them).
void SetTimerError(std::uint32_t code);
// The system refuses only the next `count` new timers with that code.
void RefuseTimers(std::uint32_t code, int count = 1);
// Added to every timer firing: a busy message loop delays WM_TIMER (a
// negative value makes one event early). The next due time counts from the
// late firing unless the timing keeps the phase.
void SetTimerLateness(std::function<std::int32_t()> lateness);

// How window timers and the clocks keep time. The default is exact to the
// millisecond (the platform's own tests); WindowsTiming() is what Windows
// documents, and what the program's tests and benchmarks run on:
// - SetTimer raises an interval below USER_TIMER_MINIMUM (10 ms) to 10 ms
//   (SetTimer, "uElapse");
// - window timers expire on the system's clock tick, 15.625 ms by default
//   (timeBeginPeriod, "Remarks"; "Timer resolution" in the system services
//   documentation), counted from the tick count at the call, so an event may
//   come up to a granule sooner than the interval measured from the call;
// - GetLocalTime, GetSystemTimeAsFileTime and GetTickCount64 advance in the
//   same steps (GetSystemTimeAsFileTime, "Remarks"; GetTickCount64: "limited
//   to the resolution of the system timer").
// Whether a WM_TIMER delivered late moves the timer's later expiries is not
// documented; Wine keeps the phase (the next expiry counts from the due time).
struct Timing {
  std::uint32_t GranuleUs = 0;  // the system's clock tick; 0: exact
  std::uint32_t PhaseUs = 0;    // where the ticks fall against virtual time
  std::uint32_t MinimumMs = 0;  // the smallest interval a timer takes
  bool KeepPhase = false;       // a late event leaves the later expiries in place
  // The local time reads this much behind the tick the timers expire on.
  std::uint32_t ClockLagMs = 0;
};
Timing WindowsTiming(bool keepPhase = false, std::uint32_t phaseUs = 0);
void SetTiming(const Timing& timing);

// The shell's notification area.
struct ShellCall {
  std::uint64_t At = 0;
  std::uint32_t Message = 0;         // NIM_*
  std::vector<std::uint8_t> Record;  // cbSize bytes as handed over
  bool Result = false;
};
struct TrayIcon {
  WindowHandle Window = 0;
  std::uint32_t Id = 0;
  std::uint32_t CallbackMessage = 0;
  plat::IconHandle Icon = 0;
  std::string Tip;           // the texts as handed over, in UTF-8
  std::string BalloonTitle;  // the last balloon shown at this icon, if any
  std::string BalloonText;
  std::uint32_t BalloonTimeout = 0;
  std::uint32_t Version = 0;
  bool BalloonShown = false;
};
struct ShellModel {
  std::vector<ShellCall> Calls;
  std::vector<TrayIcon> Icons;  // in the order they were added
  bool Ready = true;            // false: every add is refused (taskbar not there yet)
  bool RefuseAll = false;       // every call is refused
  // Explorer restarts: all icons go, and "TaskbarCreated" is broadcast to
  // every top-level window (of an elevated program, only to those that let
  // it through from the lower integrity level of the shell).
  void Restart();
  const TrayIcon* Find(WindowHandle window, std::uint32_t id) const;
};
ShellModel& Shell();
// The program runs as administrator, at a higher integrity level than the shell.
void SetElevated(bool elevated);
// What the shell answers when asked whether the user can be interrupted
// (at reset: accepts notifications).
void SetUserNotificationState(plat::TUserNotificationState state);

// The sound service.
struct SoundCall {
  std::uint64_t At = 0;
  // "#504"; for a clip played from memory, the name of the resource it is a
  // copy of ("" when it is none of those served).
  std::string Name;
  std::uint32_t Flags = 0;
  plat::ModuleHandle Module = 0;
  // For a clip from memory, the percentage of the resource's loudness it
  // has (read from its first sample; -1 when that cannot be told).
  int Level = 100;
  std::vector<std::uint8_t> Data;  // the bytes of a clip from memory
  bool Heard = true;               // false without a sound device
};
// What the service was asked to play, and each stop that found a clip still
// playing (one that found nothing to cut is no call anyone hears).
std::vector<SoundCall>& Sounds();
// Without a sound device nothing is heard; an asynchronous request still
// returns true (the player finds no device only on its own thread), a
// synchronous one false.
void SetSoundDevice(bool present);
// The program's WAVE resources. Unless a test sets its own, "#N" is served as
// one second of 16-bit PCM whose first sample is 10000, named N in its INFO.
void SetWaveResource(const std::string& name, std::vector<std::uint8_t> bytes);
std::vector<std::uint8_t> WaveResource(const std::string& name);
// Clips from memory whose bytes changed or went away while the service could
// still be playing them (until the next request or their end).
int BrokenMemoryPlays();
// Views of the program's file that clips are read through, open now; with
// views refused, none can be made (the file cannot be opened).
int FileViews();
void RefuseFileViews(bool refused);

// The default input device (at reset: none). With samples, recording gets
// them in 100 ms blocks in virtual time, then silence; with a refusal, the
// device is there but will not open (that system code).
void SetSoundInput(std::optional<std::vector<std::int16_t>> samples, int refusal = 0);
// The device recording now stops delivering: with a code it says so (a
// buffer refused), without one it falls silent (unplugged, or the computer
// asleep).
void FailSoundInput(int code);

// Message boxes: recorded, answered by the responder (default: OK at once).
struct Box {
  std::uint64_t At = 0;
  std::string Text;     // UTF-8
  std::string Caption;  // UTF-8
  unsigned Flags = 0;
};
struct Answer {
  int Result = 1;             // IDOK
  std::uint64_t AfterMs = 0;  // virtual time the box stays open
};
std::vector<Box>& Boxes();
int OpenBoxes();  // boxes open right now
void SetBoxResponder(std::function<Answer(const Box&)> responder);

// Popup menus: recorded, answered by the responder (default: closed, nothing chosen).
struct Popup {
  std::uint64_t At = 0;
  int X = 0, Y = 0;
  std::vector<std::string> Items;                  // captions, UTF-8
  std::vector<std::vector<std::string>> SubItems;  // each item's submenu (empty for a command)
};
struct PopupAnswer {
  int Index = -1;  // chosen item, -1 for none
  std::uint64_t AfterMs = 0;
  int SubIndex = -1;  // within the chosen item's submenu
};
std::vector<Popup>& Popups();
void SetPopupResponder(std::function<PopupAnswer(const Popup&)> responder);

// Windows.
struct WindowInfo {
  WindowHandle Handle = 0;
  std::string Kind;  // "utility", "application", "form", or the control kind
  std::string Text;  // UTF-8
  bool Visible = false;
  bool TopLevel = true;
};
std::vector<WindowInfo> Windows();  // the live ones
std::optional<WindowInfo> Window(WindowHandle handle);
// Delivers a message to a window now, as the system would (through the
// program's handler dispatch), and returns the result.
plat::LResult Send(WindowHandle window, std::uint32_t msg, plat::WParam w, plat::LParam l);
WindowHandle ForegroundWindow();
// The control with the keyboard focus: when a form takes the focus, its
// first control in tab order that is enabled and shown (0 when it has none,
// or no form has the focus, or the focused control was disabled, which
// leaves the focus nowhere, as on Windows).
WindowHandle FocusedControl();
// The user clicks into a form: it takes the focus (activation).
void Activate(WindowHandle form);
void SetCursorPos(int x, int y);
void SetKeyDown(int virtualKey, bool down);
// The user presses a key in the foreground form, as the message loop's
// IsDialogMessage routes it: Tab (VK_TAB_) moves the focus to the next
// control in tab order that takes it; Enter (VK_RETURN_) clicks the push
// button with the focus, else asks the form for its default; Esc
// (VK_ESCAPE_) asks it to cancel. Nothing happens with no form in front,
// with the focus nowhere, or for other keys.
void PressDialogKey(int virtualKey);
// What a screen reader finds in a control's window: the name it reads and
// the role (ROLE_SYSTEM_*) as the platform gives them; none for a window that
// is no control.
struct Accessible {
  std::string Name;  // UTF-8
  plat::TAccRole Role = plat::TAccRole::Client;
};
std::optional<Accessible> AccessibleOf(WindowHandle window);
// What the program told readers had changed, in order (EVENT_OBJECT_*).
struct AccessibleEvent {
  plat::TAccEvent Event{};
  WindowHandle Window = 0;
};
const std::vector<AccessibleEvent>& AccessibleEvents();
// Key combinations of the whole desktop. The program's registrations, in
// the order they were made; modifiers as registered (MOD_NOREPEAT included).
struct HotKey {
  WindowHandle Window = 0;
  int Id = 0;
  std::uint32_t Modifiers = 0;
  std::uint32_t Key = 0;
};
const std::vector<HotKey>& HotKeys();
// Another program holds the combination (modifiers without MOD_NOREPEAT).
void HoldHotKeyElsewhere(std::uint32_t modifiers, std::uint32_t key);
// The user presses the combination and holds it through `repeats` of the
// keyboard's repeats; returns how many WM_HOTKEY messages were posted.
int PressHotKey(std::uint32_t modifiers, std::uint32_t key, int repeats = 0);
// Icon handles currently alive, and which resource each came from.
int LiveIcons();
int IconResource(plat::IconHandle icon);
int IconSize(plat::IconHandle icon);  // the pixels it was loaded at (0: the standard size)
// The shell's small icon at the system's DPI: 16 pixels at 100 %.
void SetSmallIconSize(int pixels);
// The system's DPI (96 at reset, 100 %): text is measured at it, where a face's
// width does not grow evenly with the scale (each letter takes whole pixels).
void SetSystemDpi(int dpi);
// How wide the simulated face's letters are, in hundredths of its height
// (67 at reset: about the program's face as Wine draws it).
void SetFaceWidth(int percentOfHeight);
// The screen in pixels (1024 x 768 at reset) and its work area: the screen
// less the taskbar along its bottom edge, 40 pixels at 96 DPI, scaled.
void SetScreen(int width, int height);
struct Area {
  int Width, Height;
};
Area WorkArea();

// The user's display: high contrast, and the system's colours by their
// GetSysColor index (at reset Windows 10's own: window white, button face
// RGB(240, 240, 240), texts black, highlight RGB(0, 120, 215) with white).
// Each change is told to every top-level window at once, as the system
// does: high contrast with WM_SETTINGCHANGE (SPI_SETHIGHCONTRAST) and then
// WM_SYSCOLORCHANGE, a colour with WM_SYSCOLORCHANGE.
void SetHighContrast(bool on);
void SetSysColor(int index, std::uint32_t rgb);
// What a form or a control was painted with last, as 0x00BBGGRR; a form
// paints itself and its controls when it is shown, and a shown form again
// when it hears of a change.
struct Painting {
  std::uint32_t Back = 0;              // a form: its background; a control: behind its text
  std::uint32_t Text = 0;              // a control's text
  bool Transparent = false;            // its text stands on the form's background instead
  std::optional<std::uint32_t> Frame;  // a form's frame round its client area
  int Times = 0;                       // how often it was painted
};
std::optional<Painting> Painted(WindowHandle window);

// The registry: values by root, key path (without leading "\") and name.
struct RegistryModel {
  std::map<std::string, std::string> Values;  // "HKLM\\Software\\...\\Run|name" -> data (UTF-8)
  std::set<std::string> Keys;                 // "HKLM\\Software\\...\\Run"
  // Keys that cannot be opened with more than read access.
  std::set<std::string> WriteDenied;
};
RegistryModel& Registry();
std::string RegistryKey(plat::TRootKey root, const std::string& path);  // "HKLM\\path"

// Kernel: mutexes, the executable's path, the application data folder, exit.
std::set<std::string>& Mutexes();
void SetMutexError(std::uint32_t lastError);  // CreateMutex fails with it (0: works)
void SetExePath(const std::string& utf8Path);
void SetAppDataDir(const std::string& utf8Path);
// Thrown by plat::Halt; not a plat::Exception, so no handler catches it.
struct Halted {
  int ExitCode;
};

// File system faults for the record file, by operation.
enum class FileOp { Open, Create, Seek, Read, Write, Close, Replace };
// The next `count` operations of that kind fail with the OS code (for
// Write, code 101 means a short write that stores nothing, as a full disk does;
// Replace is the putting in place of a file written whole, as the INI files are).
void FailFileOp(FileOp op, int code, int count = 1);
// What the file system answers as Windows would, where the test machine
// cannot say it (its tests run as root), by path as the test machine names
// it ("/tmp/x/Belmora Razi.ktz").
struct FileSystemModel {
  // Files with the read-only attribute: an open for writing is refused (5).
  std::set<std::string> ReadOnly;
  // Folders of a write-protected medium: an open for writing or a creation
  // of a file right in them is refused (19).
  std::set<std::string> WriteProtected;
  // Files another program holds open without sharing: every open is refused (32).
  std::set<std::string> HeldShut;
  // Files whose records another program has locked: every read and write fails (33).
  std::set<std::string> Locked;
};
FileSystemModel& FileSystem();

}  // namespace sim
