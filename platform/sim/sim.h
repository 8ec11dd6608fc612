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

#include "../clock.h"
#include "../registry.h"
#include "../types.h"

namespace sim {

using plat::TDateTime;
using plat::WindowHandle;

// A fresh desktop: virtual time 0, wall clock 2004-03-05 14:19:55, tick count
// 10 minutes after boot, Turkish locale, empty tray, no windows, empty
// registry (with the Run keys present), no mutexes, no faults.
void reset();

// Virtual time in ms since reset. advance() delivers due timer events and
// posted messages in time order, through the same message queue the program
// uses; nothing sleeps. A nested loop (message box, popup menu) that is
// still open when the target is reached keeps running to its answer.
std::uint64_t now();
void advance(std::uint64_t ms);
// Runs the messages already posted, without moving time.
void runPending();

// The wall clock moves with virtual time; tests may set or move it apart.
void setWallClock(TDateTime value);
void shiftWallClock(double days);
// Milliseconds since boot, as the tick count reports it now.
void setTickCount(std::uint64_t ms);
// Added to every timer firing (a late event); the next due time counts from
// the late firing, as window timers do.
void setTimerLateness(std::function<std::uint32_t()> lateness);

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
  std::string Tip;           // as handed over (ANSI)
  std::string BalloonTitle;  // the last balloon shown at this icon, if any
  std::string BalloonText;
  std::uint32_t BalloonTimeout = 0;
  std::uint32_t Version = 0;
  bool BalloonShown = false;
};
struct Shell {
  std::vector<ShellCall> Calls;
  std::vector<TrayIcon> Icons;  // in the order they were added
  bool Ready = true;            // false: every add is refused (taskbar not there yet)
  bool RefuseAll = false;       // every call is refused
  // Explorer restarts: all icons go, and "TaskbarCreated" is broadcast to
  // every top-level window.
  void Restart();
  const TrayIcon* Find(WindowHandle window, std::uint32_t id) const;
};
Shell& shell();

// The sound service.
struct SoundCall {
  std::uint64_t At = 0;
  std::string Name;  // "#504"
  std::uint32_t Flags = 0;
  plat::ModuleHandle Module = 0;
  bool Heard = true;  // false without a sound device
};
std::vector<SoundCall>& sounds();
// Without a sound device nothing is heard; an asynchronous request still
// returns true (the player finds no device only on its own thread), a
// synchronous one false.
void setSoundDevice(bool present);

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
std::vector<Box>& boxes();
int openBoxes();  // boxes open right now
void setBoxResponder(std::function<Answer(const Box&)> responder);

// Popup menus: recorded, answered by the responder (default: closed, nothing chosen).
struct Popup {
  std::uint64_t At = 0;
  int X = 0, Y = 0;
  std::vector<std::string> Items;  // captions, UTF-8
};
struct PopupAnswer {
  int Index = -1;  // chosen item, -1 for none
  std::uint64_t AfterMs = 0;
};
std::vector<Popup>& popups();
void setPopupResponder(std::function<PopupAnswer(const Popup&)> responder);

// Windows.
struct WindowInfo {
  WindowHandle Handle = 0;
  std::string Kind;  // "utility", "application", "form", or the control kind
  std::string Text;  // UTF-8
  bool Visible = false;
  bool TopLevel = true;
};
std::vector<WindowInfo> windows();  // the live ones
std::optional<WindowInfo> window(WindowHandle handle);
// Delivers a message to a window now, as the system would (through the
// program's handler dispatch), and returns the result.
plat::LResult send(WindowHandle window, std::uint32_t msg, plat::WParam w, plat::LParam l);
WindowHandle foregroundWindow();
// The user clicks into a form: it takes the focus (activation).
void activate(WindowHandle form);
void setCursorPos(int x, int y);
void setKeyDown(int virtualKey, bool down);
// Icon handles currently alive, and which resource each came from.
int liveIcons();
int iconResource(plat::IconHandle icon);

// The registry: values by root, key path (without leading "\") and name.
struct RegistryModel {
  std::map<std::string, std::string> Values;  // "HKLM\\Software\\...\\Run|name" -> data (UTF-8)
  std::set<std::string> Keys;                 // "HKLM\\Software\\...\\Run"
  // Keys that cannot be opened with more than read access.
  std::set<std::string> WriteDenied;
};
RegistryModel& registry();
std::string registryKey(plat::TRootKey root, const std::string& path);  // "HKLM\\path"

// Kernel: mutexes, the executable's path, the application data folder, exit.
std::set<std::string>& mutexes();
void setMutexError(std::uint32_t lastError);  // CreateMutex fails with it (0: works)
void setExePath(const std::string& utf8Path);
void setAppDataDir(const std::string& utf8Path);
// Thrown by plat::Halt; not a plat::Exception, so no handler catches it.
struct Halted {
  int ExitCode;
};

// File system faults for the record file, by operation.
enum class FileOp { Open, Create, Seek, Read, Write, Close };
// The next `count` operations of that kind fail with the OS code (for
// Write, code 101 means a short write that stores nothing, as a full disk does).
void failFileOp(FileOp op, int code, int count = 1);

}  // namespace sim
