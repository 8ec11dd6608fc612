// The shell's notification area, registered messages and icons.
#include "platform/shell.h"

#include <cstring>
#include <map>

#include "platform/backend.h"
#include "platform/icon.h"
#include "platform/sim/desktop.h"
#include "platform/text.h"
#include "platform/winapi.h"

namespace sim {
namespace detail {
namespace {

// What the shell reads from either form of the record.
struct NotifyRecord {
  WindowHandle Window = 0;
  std::uint32_t Id = 0;
  std::uint32_t Flags = 0;
  std::uint32_t CallbackMessage = 0;
  plat::IconHandle Icon = 0;
  std::string Tip;
  bool HasBalloon = false;  // the long form
  std::string Info;
  std::string InfoTitle;
  std::uint32_t TimeoutOrVersion = 0;
};

// A text field as UTF-8: up to its first NUL, or all of it without one.
template <std::size_t N>
std::string Field(const char16_t (&text)[N]) {
  const std::u16string_view all(text, N);
  return plat::Utf8(all.substr(0, all.find(u'\0')));
}

template <class Data>
NotifyRecord Header(const Data& data) {
  NotifyRecord record;
  record.Window = data.hWnd;
  record.Id = data.uID;
  record.Flags = data.uFlags;
  record.CallbackMessage = data.uCallbackMessage;
  record.Icon = data.hIcon;
  record.Tip = Field(data.szTip);
  return record;
}

NotifyRecord Parse(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() == sizeof(plat::NotifyIconDataV1)) {
    plat::NotifyIconDataV1 data;
    std::memcpy(&data, bytes.data(), sizeof data);
    return Header(data);
  }
  plat::NotifyIconDataV2 data;
  std::memcpy(&data, bytes.data(), sizeof data);
  NotifyRecord record = Header(data);
  record.HasBalloon = true;
  record.Info = Field(data.szInfo);
  record.InfoTitle = Field(data.szInfoTitle);
  record.TimeoutOrVersion = data.uTimeout;
  return record;
}

TrayIcon* FindIcon(ShellModel& shell, WindowHandle window, std::uint32_t id) {
  return const_cast<TrayIcon*>(shell.Find(window, id));
}

// Takes the members the flags name; a balloon member shows the balloon (or,
// with an empty text, takes it down) and tells the icon's window.
void Apply(TrayIcon& icon, const NotifyRecord& r) {
  if (r.Flags & plat::NIF_MESSAGE_) icon.CallbackMessage = r.CallbackMessage;
  if (r.Flags & plat::NIF_ICON_) icon.Icon = r.Icon;
  if (r.Flags & plat::NIF_TIP_) icon.Tip = r.Tip;
  if (!(r.Flags & plat::NIF_INFO_) || !r.HasBalloon) return;
  if (r.Info.empty()) {
    icon.BalloonShown = false;
    return;
  }
  icon.BalloonTitle = r.InfoTitle;
  icon.BalloonText = r.Info;
  icon.BalloonTimeout = r.TimeoutOrVersion;
  icon.BalloonShown = true;
  if (icon.CallbackMessage != 0)
    plat::PostMessageA(icon.Window, icon.CallbackMessage, icon.Id, plat::NIN_BALLOONSHOW_);
}

bool Notify(ShellModel& shell, std::uint32_t message, const NotifyRecord& r) {
  TrayIcon* icon = FindIcon(shell, r.Window, r.Id);
  switch (message) {
    case plat::NIM_ADD_: {
      if (!shell.Ready || icon || !plat::IsWindow(r.Window)) return false;
      TrayIcon added;
      added.Window = r.Window;
      added.Id = r.Id;
      shell.Icons.push_back(added);
      Apply(shell.Icons.back(), r);
      return true;
    }
    case plat::NIM_MODIFY_:
      if (!icon) return false;
      Apply(*icon, r);
      return true;
    case plat::NIM_DELETE_:
      if (!icon) return false;
      shell.Icons.erase(shell.Icons.begin() + (icon - shell.Icons.data()));
      return true;
    case plat::NIM_SETVERSION_:
      if (!icon) return false;
      icon->Version = r.HasBalloon ? r.TimeoutOrVersion : 0;
      return true;
    default:
      return false;
  }
}

// Registered messages are the system's for the whole session, like the ids
// the real desktop hands out.
std::map<std::string, std::uint32_t>& RegisteredMessages() {
  static std::map<std::string, std::uint32_t> messages;
  return messages;
}

}  // namespace
}  // namespace detail

using detail::Desktop;

void ShellModel::Restart() {
  Icons.clear();
  const std::uint32_t taskbarCreated = plat::RegisterWindowMessageA("TaskbarCreated");
  std::vector<WindowHandle> topLevel;
  for (const auto& [handle, w] : Desktop().Windows)
    if (w.TopLevel && (!Desktop().Elevated || w.AllowedFromBelow.count(taskbarCreated)))
      topLevel.push_back(handle);
  for (WindowHandle handle : topLevel) detail::Deliver(handle, taskbarCreated, 0, 0);
}

const TrayIcon* ShellModel::Find(WindowHandle window, std::uint32_t id) const {
  for (const auto& icon : Icons)
    if (icon.Window == window && icon.Id == id) return &icon;
  return nullptr;
}

ShellModel& Shell() { return Desktop().TheShell; }
void SetElevated(bool elevated) { Desktop().Elevated = elevated; }

void SetUserNotificationState(plat::TUserNotificationState state) {
  Desktop().NotificationState = state;
}

int LiveIcons() { return static_cast<int>(Desktop().Icons.size()); }

int IconSize(plat::IconHandle icon) {
  const auto it = Desktop().IconSizes.find(icon);
  return it == Desktop().IconSizes.end() ? 0 : it->second;
}

void SetSmallIconSize(int pixels) { Desktop().SmallIconSize = pixels; }
void SetSystemDpi(int dpi) { Desktop().Dpi = dpi; }
void SetFaceWidth(int percentOfHeight) { Desktop().FaceWidth = percentOfHeight; }
void SetScreen(int width, int height) {
  Desktop().ScreenWidth = width;
  Desktop().ScreenHeight = height;
}
Area WorkArea() {
  const auto& d = Desktop();
  return {d.ScreenWidth, d.ScreenHeight - (40 * d.Dpi + 48) / 96};
}

int IconResource(plat::IconHandle icon) {
  const auto it = Desktop().Icons.find(icon);
  return it == Desktop().Icons.end() ? 0 : it->second;
}

}  // namespace sim

namespace plat {

using sim::detail::Desktop;

bool Shell_NotifyIconW(std::uint32_t message, void* data) {
  auto& shell = Desktop().TheShell;
  std::uint32_t size = 0;
  if (data) std::memcpy(&size, data, sizeof size);
  sim::ShellCall call{Desktop().Now, message, {}, false};
  if (size == sizeof(NotifyIconDataV1) || size == sizeof(NotifyIconDataV2)) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    call.Record.assign(bytes, bytes + size);
    call.Result =
        !shell.RefuseAll && sim::detail::Notify(shell, message, sim::detail::Parse(call.Record));
  }
  shell.Calls.push_back(std::move(call));
  return shell.Calls.back().Result;
}

TUserNotificationState QueryUserNotificationState() { return Desktop().NotificationState; }

std::uint32_t RegisterWindowMessageA(const char* name) {
  auto& messages = sim::detail::RegisteredMessages();
  const auto next = 0xC000 + static_cast<std::uint32_t>(messages.size());
  return messages.try_emplace(name, next).first->second;
}

namespace backend {

IconHandle LoadIconResource(int id, int size) {
  auto& d = Desktop();
  const IconHandle icon = d.NextIcon;
  d.NextIcon += 4;
  d.Icons[icon] = id;
  d.IconSizes[icon] = size;
  return icon;
}

int SmallIconSize() { return Desktop().SmallIconSize; }

IconHandle CopyIcon(IconHandle icon) {
  return LoadIconResource(sim::IconResource(icon), sim::IconSize(icon));
}

void DestroyIcon(IconHandle icon) {
  // A handle from before the desktop was reset is no longer the desktop's.
  Desktop().Icons.erase(icon);
  Desktop().IconSizes.erase(icon);
}

}  // namespace backend
}  // namespace plat
