// What the backend-independent parts of the platform (platform/*.cpp) need
// from a backend. platform/win32 and platform/sim each implement all of it,
// together with the platform headers' functions that talk to the system
// (windows and controls, icons, menus, registry, record files, sound, shell,
// kernel, window services).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "clock.h"
#include "controls.h"
#include "menu.h"
#include "timer.h"

namespace plat::backend {

// Time and locale.
TDateTime LocalNow();
std::uint64_t TickCount64();
struct LocaleNames {
  std::array<AnsiString, 12> Months;  // January first, in the ANSI code page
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

// Forms. CreateFormWindow makes the hidden window and its controls' windows.
void CreateFormWindow(TForm& form);
void DestroyFormWindow(TForm& form);
// Centres, shows, brings to the front (restoring a minimised window) and focuses.
void ShowForm(TForm& form);
void HideForm(TForm& form);

// Popup menus: opens the menu at (x, y) with its submenus, returns the
// chosen command (an item of the menu or of a submenu), or none.
TMenuItem* TrackPopup(TPopupMenu& menu, int x, int y);

// The bytes of the WAVE resource `name` ("#504") of `module`, alive as long
// as the module; empty when there is none.
std::span<const std::uint8_t> WaveResource(const char* name, ModuleHandle module);

}  // namespace plat::backend
