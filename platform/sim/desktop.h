// The simulated desktop's state, shared by the files of the simulated backend.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../backend.h"
#include "sim.h"

namespace sim::detail {

struct Window {
  std::string Kind;
  std::string Text;  // UTF-8; forms and controls report their captions instead
  bool Visible = false;
  bool TopLevel = true;
  WindowHandle Parent = 0;
  plat::TForm* Form = nullptr;
  // Messages let through from processes of a lower integrity level.
  std::set<std::uint32_t> AllowedFromBelow;
  plat::TControl* Control = nullptr;
  // A control window's state: an edit's text, the value by kind.
  plat::AnsiString ControlText;
  int ControlValue = 0;
  bool Enabled = true;
  std::optional<sim::Painting> Painted;
  // Shared, so that a procedure may free its own window while it runs.
  std::shared_ptr<plat::WindowProc> Proc;
};

struct Timer {
  plat::TTimer* Owner = nullptr;
  std::uint32_t Interval = 0;
  std::uint64_t Due = 0;
  std::uint64_t ArmedAt = 0;  // when it was set, or fired last
  // Known once the timer has come due: the due time plus that firing's lateness.
  std::optional<std::uint64_t> FireAt;
};

struct DesktopModel {
  DesktopModel();

  // Time and locale.
  std::uint64_t Now = 0;
  TDateTime UtcBase = 0;  // the instant the wall clock was set to, in UTC
  std::uint64_t WallBaseAt = 0;
  sim::TimeZone Zone;
  std::uint64_t TickBase = 0;
  std::uint64_t TickBaseAt = 0;
  plat::backend::LocaleNames Locale;

  // The message queue: posted calls in order, and the running timers by id
  // (ids grow, so the id order is the arming order).
  std::deque<std::function<void()>> Posted;
  std::map<std::uintptr_t, Timer> Timers;
  std::function<std::int32_t()> Lateness;
  Timing Clocks;
  std::uint32_t TimerError = 0;
  std::uint32_t RefusedTimerError = 0;
  int RefusedTimers = 0;  // new timers still to refuse with RefusedTimerError

  // Windows.
  std::map<WindowHandle, Window> Windows;
  WindowHandle NextWindow = 0x00010010;
  WindowHandle AppWindow = 0;
  WindowHandle Foreground = 0;
  WindowHandle FocusedControl = 0;  // within the foreground form
  // The focused control was disabled: no window has the focus, and the keys
  // reach nothing, until a window is given it.
  bool FocusNowhere = false;
  std::vector<WindowHandle> Activations;  // forms in the order they took the focus, latest last
  std::vector<AccessibleEvent> AccessibleEvents;
  plat::TPoint Cursor;
  std::set<int> KeysDown;
  std::vector<HotKey> HotKeys;
  bool HighContrast = false;
  std::map<int, std::uint32_t> SysColors;
  std::set<std::pair<std::uint32_t, std::uint32_t>> HotKeysElsewhere;

  // Boxes and popups.
  std::vector<Box> Boxes;
  int OpenBoxes = 0;
  std::function<Answer(const Box&)> BoxResponder;
  std::vector<Popup> Popups;
  std::function<PopupAnswer(const Popup&)> PopupResponder;

  // Shell, sound, icons.
  ShellModel TheShell;
  bool Elevated = false;
  plat::TUserNotificationState NotificationState =
      plat::TUserNotificationState::AcceptsNotifications;
  std::vector<SoundCall> Sounds;
  bool SoundDevice = true;
  std::map<std::string, std::vector<std::uint8_t>> WaveResources;
  struct MemoryClip {
    const std::uint8_t* Bytes = nullptr;
    std::vector<std::uint8_t> Played;  // what the bytes were when it started
  };
  std::optional<MemoryClip> MemoryPlaying;
  std::uint64_t PlayingUntil = 0;  // the end of the clip playing, of any kind
  // The views of the program's file that clips are read through: how many
  // are open (shared with each view's release, which may come after a reset).
  struct FileViewCount {
    int Open = 0;
  };
  std::shared_ptr<FileViewCount> FileViews = std::make_shared<FileViewCount>();
  bool FileViewsRefused = false;
  // The input device: its samples (none: no device), a refusal to open, and
  // the recordings open on it, each with the timer that feeds it and how far.
  struct SoundInput {
    std::optional<std::vector<std::int16_t>> Samples;
    int Refusal = 0;
    std::uintptr_t NextId = 1;
    struct Open {
      std::shared_ptr<plat::TTimer> Feeder;  // made where the timer is known
      std::size_t Position = 0;
      std::optional<int> Fault;  // delivers no more; a code: told at the next block
    };
    std::map<std::uintptr_t, Open> Opened;
  } Input;
  int BrokenMemoryPlays = 0;
  std::map<plat::IconHandle, int> Icons;      // live handle -> resource id
  std::map<plat::IconHandle, int> IconSizes;  // live handle -> pixels asked for (0: standard)
  int SmallIconSize = 16;
  int Dpi = 96;
  int FaceWidth = 67;
  int ScreenWidth = 1024, ScreenHeight = 768;
  plat::IconHandle NextIcon = 0x00020010;

  // Registry, kernel, files.
  RegistryModel Registry;
  std::set<std::string> Mutexes;
  std::uint32_t MutexError = 0;
  plat::KernelHandle NextKernel = 0x00000100;
  std::string ExePath;
  std::string AppData;
  std::map<FileOp, std::deque<int>> FileFaults;
  FileSystemModel Files;
};

DesktopModel& Desktop();

// The last clock tick at or before virtual time `ms`, as the coarse clocks
// read it (exact timing: `ms` itself).
std::uint64_t Coarse(std::uint64_t ms);

// Runs the earliest event due by `limit` (posted messages are always due);
// false when there is none.
bool Step(std::uint64_t limit);
// A nested message loop: runs the events up to `until`, then moves time on to
// it unless an inner loop has already gone past it.
void RunUntil(std::uint64_t until);

Window* FindWindow(WindowHandle handle);
WindowHandle AddWindow(Window window);
// Hands a message to the window's procedure; an exception of the program
// that leaves it is shown in the error box, as at a window procedure's edge.
plat::LResult Deliver(WindowHandle handle, std::uint32_t msg, plat::WParam w, plat::LParam l);
// A system colour as its RGB value, a colour of the program's as it is.
std::uint32_t SystemRgb(plat::TColor color);
// A shown form paints itself and its controls with the colours of now.
void PaintForm(WindowHandle form);
// The focus comes back to the foreground form (after a box has closed).
void RefocusForeground();

}  // namespace sim::detail
