// wine_driver: drives and observes a running Torvi_Saat.exe from outside, as a
// user would, for the Wine tests. Each command prints plain UTF-8 lines and
// exits 0 when it did what it was asked, 1 when not (a window not found, a
// wait timed out), 2 on a usage error.
//
//   list                          top-level windows of the program
//   children <title>              controls of a window of the program
//   text <hwnd>                   a window's text
//   tray <lparam>                 the tray callback (1025) with that lParam
//   command <index>               opens the tray menu and chooses its command
//                                 <index>, counted from 0 without separators
//   submenu <index>               opens the tray menu and the submenu of its item
//                                 <index> (counted as for command), and leaves
//                                 them open
//   subcommand <index> <sub>      chooses command <sub> of that submenu, counted
//                                 from 0 without separators
//   menu-escape                   closes the open menus, as Escape does
//   select <title> <label> <item> chooses the item of the list that follows the
//                                 label with that text
//   click <title> <control text>  clicks a control of a window
//   close <title>                 asks a window to close (WM_CLOSE)
//   wait-window <title> <ms>      until a window with that title is visible
//   wait-gone <title> <ms>        until no window with that title is visible
//   wait-exit <ms>                until no instance of the program runs
//   dialog <title> <ms>           until the program shows a message box with that
//                                 title, then its controls
//   dialog-click <title> <text>   clicks a button of that message box
//   tooltips <ms>                 until the shell shows a tooltip or a balloon
//                                 (of any process), then each one's text
//   tray-delete                   takes the program's icons (uID 0) out of the
//                                 tray, as an Explorer that ends takes them along
//   taskbar-created               broadcasts "TaskbarCreated", as a new Explorer
//                                 does once its taskbar is up
//   hold <path> <ms>              opens a file without sharing, as another
//                                 program that holds it shut, prints "held"
//                                 and lets go of it after that long
//   focus                         the control of the program with the keyboard
//                                 focus: its window's title, class and text
//   hold-hotkey <mods> <vk> <ms>  holds that key combination (MOD_* flags) for
//                                 that long, as another program would; prints
//                                 "held" once it has it
//   accessible <title> <text>     what a screen reader finds in that control of
//                                 a window: "role=<accRole> name=<accName>"
//   codepage                      the system's ANSI code page and the user's
//                                 locale that Wine gives a program started as
//                                 this one is: "acp=<GetACP> locale=<name>"
//   accessible-after <title> <label>  the same of the control made right after
//                                 that label, which it names
//   reader                        what a screen reader says as the focus lands:
//                                 "class=<class> role=<accRole> name=<accName>"
#include <windows.h>
// tlhelp32.h needs windows.h before it.
#include <fcntl.h>
#include <io.h>
#include <oleacc.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/win32/utf8.h"

namespace {

using plat::win32::Narrow;

// The program, as shipped or as its test build.
constexpr const wchar_t* kPrograms[] = {L"Torvi_Saat.exe", L"Torvi_Saat_test.exe"};
// The class of the program's hidden utility windows; the tray icon's window is one.
constexpr wchar_t kUtilityClass[] = L"BelmoraUtilityWindow";
constexpr wchar_t kMenuClass[] = L"#32768";
constexpr wchar_t kDialogClass[] = L"#32770";
constexpr wchar_t kTooltipClass[] = L"tooltips_class32";
constexpr UINT kTrayCallback = WM_USER + 1;
constexpr DWORD kPoll = 50;  // ms between looks while waiting

// Texts of several lines (a memo) stay on their window's line, as \r and \n.
std::string OneLine(const std::wstring& text) {
  std::string out;
  for (char c : Narrow(text)) out += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
  return out;
}

void Print(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

std::string Hex(const void* handle) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "0x%08llx",
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(handle)));
  return buffer;
}

std::set<DWORD> ProgramProcesses() {
  std::set<DWORD> ids;
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return ids;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    for (const wchar_t* program : kPrograms)
      if (_wcsicmp(entry.szExeFile, program) == 0) ids.insert(entry.th32ProcessID);
  CloseHandle(snapshot);
  return ids;
}

DWORD ProcessOf(HWND window) {
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  return id;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

// Asks the window itself, so that controls report their current text.
std::wstring TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 1000, &length))
    return {};
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, 1000, &copied);
  text.resize(copied);
  return text;
}

BOOL CALLBACK Collect(HWND window, LPARAM windows) {
  reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> all, windows;
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&all));
  const std::set<DWORD> processes = ProgramProcesses();
  for (HWND window : all)
    if (processes.count(ProcessOf(window))) windows.push_back(window);
  return windows;
}

std::vector<HWND> ChildWindows(HWND parent) {
  std::vector<HWND> windows;
  EnumChildWindows(parent, Collect, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// A window of the program with that title; a visible one when there are several.
HWND FindByTitle(const std::wstring& title) {
  HWND found = nullptr;
  for (HWND window : TopLevelWindows()) {
    if (TextOf(window) != title) continue;
    if (IsWindowVisible(window)) return window;
    if (!found) found = window;
  }
  return found;
}

// The program's message box with that title: its application windows carry
// the same title, so the class tells the box apart.
HWND FindDialog(const std::wstring& title) {
  for (HWND window : TopLevelWindows())
    if (ClassOf(window) == kDialogClass && IsWindowVisible(window) && TextOf(window) == title)
      return window;
  return nullptr;
}

std::string RectText(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," +
         std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

bool WaitFor(DWORD ms, const std::function<bool()>& done) {
  const ULONGLONG end = GetTickCount64() + ms;
  for (;;) {
    if (done()) return true;
    if (GetTickCount64() >= end) return false;
    Sleep(kPoll);
  }
}

int List() {
  for (HWND window : TopLevelWindows()) {
    RECT r{};
    GetWindowRect(window, &r);
    Print(Hex(window) + " pid=" + std::to_string(ProcessOf(window)) +
          " visible=" + (IsWindowVisible(window) ? "1" : "0") + " rect=" + RectText(r) +
          " owner=" + Hex(GetWindow(window, GW_OWNER)) + " class=" + Narrow(ClassOf(window)) +
          " title=" + OneLine(TextOf(window)));
  }
  return 0;
}

// Rectangles on the screen, so that a click from the X side can aim at them.
int Children(HWND parent) {
  if (!parent) return 1;
  for (HWND child : ChildWindows(parent)) {
    RECT r{};
    GetWindowRect(child, &r);
    std::string line = Hex(child) + " visible=" + (IsWindowVisible(child) ? "1" : "0") +
                       " enabled=" + (IsWindowEnabled(child) ? "1" : "0") + " rect=" + RectText(r) +
                       " class=" + Narrow(ClassOf(child));
    if (_wcsicmp(ClassOf(child).c_str(), L"Button") == 0)
      line += " check=" + std::to_string(SendMessageW(child, BM_GETCHECK, 0, 0));
    Print(line + " text=" + OneLine(TextOf(child)));
  }
  return 0;
}

std::vector<HWND> UtilityWindows() {
  std::vector<HWND> windows;
  for (HWND window : TopLevelWindows())
    if (ClassOf(window) == kUtilityClass) windows.push_back(window);
  return windows;
}

// Every utility window of the program gets the callback: only the tray
// icon's window acts on message 1025, the others pass it on unhandled.
int Tray(LPARAM lParam) {
  const std::vector<HWND> windows = UtilityWindows();
  for (HWND window : windows) PostMessageW(window, kTrayCallback, 0, lParam);
  return windows.empty() ? 1 : 0;
}

HWND OpenMenuWindow() {
  for (HWND window : TopLevelWindows())
    if (ClassOf(window) == kMenuClass && IsWindowVisible(window)) return window;
  return nullptr;
}

// Opens the tray menu as a right click on the icon does and returns its window.
HWND OpenTrayMenu() {
  if (Tray(WM_RBUTTONUP) != 0) return nullptr;
  HWND menu = nullptr;
  WaitFor(3000, [&] { return (menu = OpenMenuWindow()) != nullptr; });
  return menu;
}

void PressKey(HWND window, WPARAM key) {
  PostMessageW(window, WM_KEYDOWN, key, 1);
  PostMessageW(window, WM_KEYUP, key, 0xC0000001);
}

// Chooses with the keyboard, as a user can: the first Down selects the first
// command and each further Down the next one, stepping over separators. The
// index counts commands only: Wine does not let another process read a menu.
int Command(int index) {
  if (index < 0 || OpenMenuWindow()) return 1;
  const HWND menu = OpenTrayMenu();
  if (!menu) return 1;
  for (int i = 0; i <= index; ++i) PressKey(menu, VK_DOWN);
  PressKey(menu, VK_RETURN);
  return WaitFor(2000, [] { return OpenMenuWindow() == nullptr; }) ? 0 : 1;
}

// Opens the submenu of command `index` with the keyboard: Right opens it with
// its first command selected. Returns the tray menu's window.
HWND OpenSubmenu(int index) {
  if (index < 0 || OpenMenuWindow()) return nullptr;
  const HWND menu = OpenTrayMenu();
  if (!menu) return nullptr;
  for (int i = 0; i <= index; ++i) PressKey(menu, VK_DOWN);
  PressKey(menu, VK_RIGHT);
  return menu;
}

int CountMenuWindows() {
  int n = 0;
  for (HWND window : TopLevelWindows())
    n += ClassOf(window) == kMenuClass && IsWindowVisible(window);
  return n;
}

int Submenu(int index) {
  return OpenSubmenu(index) && WaitFor(2000, [] { return CountMenuWindows() >= 2; }) ? 0 : 1;
}

int SubCommand(int index, int sub) {
  const HWND menu = OpenSubmenu(index);
  if (!menu || sub < 0) return 1;
  for (int i = 0; i < sub; ++i) PressKey(menu, VK_DOWN);
  PressKey(menu, VK_RETURN);
  return WaitFor(2000, [] { return OpenMenuWindow() == nullptr; }) ? 0 : 1;
}

int MenuEscape() {
  for (int i = 0; i < 4; ++i)
    if (const HWND menu = OpenMenuWindow()) PressKey(menu, VK_ESCAPE);
  return WaitFor(2000, [] { return OpenMenuWindow() == nullptr; }) ? 0 : 1;
}

// A list is named by the label made right before it, as a screen reader
// names it; the choice is made as the user's selection would leave it.
int Select(HWND parent, const std::wstring& label, const std::wstring& item) {
  if (!parent) return 1;
  for (HWND child : ChildWindows(parent)) {
    if (TextOf(child) != label) continue;
    const HWND list = GetWindow(child, GW_HWNDNEXT);
    if (!list || _wcsicmp(ClassOf(list).c_str(), L"ComboBox") != 0) return 1;
    const LRESULT index = SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(item.c_str()));
    if (index == CB_ERR) return 1;
    return SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0) == index ? 0 : 1;
  }
  return 1;
}

// Buttons get BM_CLICK, posted so that a box the click opens does not hold
// the driver; other controls a real click at their centre.
int Click(HWND parent, const std::wstring& text) {
  if (!parent) return 1;
  for (HWND child : ChildWindows(parent)) {
    if (TextOf(child) != text) continue;
    if (_wcsicmp(ClassOf(child).c_str(), L"Button") == 0) {
      PostMessageW(child, BM_CLICK, 0, 0);
      return 0;
    }
    RECT r{};
    GetWindowRect(child, &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    return SendInput(2, input, sizeof(INPUT)) == 2 ? 0 : 1;
  }
  return 1;
}

int Text(const wchar_t* handle) {
  const auto window =
      reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::wcstoull(handle, nullptr, 0)));
  if (!IsWindow(window)) return 1;
  Print(Narrow(TextOf(window)));
  return 0;
}

int Close(const std::wstring& title) {
  const HWND window = FindByTitle(title);
  return window && PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
}

bool VisibleWithTitle(const std::wstring& title) {
  const HWND window = FindByTitle(title);
  return window && IsWindowVisible(window);
}

// A tooltip window answers WM_GETTEXT with the text it shows: the way to
// read the tray's tooltips and balloons, which the shell draws.
std::vector<HWND> ShownTooltips() {
  std::vector<HWND> all, shown;
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&all));
  for (HWND window : all)
    if (_wcsicmp(ClassOf(window).c_str(), kTooltipClass) == 0 && IsWindowVisible(window) &&
        !TextOf(window).empty())
      shown.push_back(window);
  return shown;
}

int Tooltips(DWORD ms) {
  if (!WaitFor(ms, [] { return !ShownTooltips().empty(); })) return 1;
  for (HWND window : ShownTooltips()) {
    RECT r{};
    GetWindowRect(window, &r);
    Print(Hex(window) + " rect=" + RectText(r) + " text=" + Narrow(TextOf(window)));
  }
  return 0;
}

// The shell knows an icon by its window and uID, and the program's icons
// are uID 0 on hidden windows of their own.
int TrayDelete() {
  bool deleted = false;
  for (HWND window : UtilityWindows()) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    deleted |= Shell_NotifyIconW(NIM_DELETE, &data) != FALSE;
  }
  return deleted ? 0 : 1;
}

int TaskbarCreated() {
  const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  return message &&
                 SendMessageTimeoutW(HWND_BROADCAST, message, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr)
             ? 0
             : 1;
}

// The user's colours: each argument INDEX=RRGGBB, a GetSysColor index and
// its new colour in hex, all set by one call, which tells every top-level
// window (WM_SYSCOLORCHANGE), as the control panel does. Prints the colours
// they had, in the same form, to put them back with.
int SysColors(const std::vector<std::wstring>& settings) {
  std::vector<INT> indexes;
  std::vector<COLORREF> colours;
  for (const std::wstring& setting : settings) {
    const std::size_t equals = setting.find(L'=');
    if (equals == std::wstring::npos) return 2;
    indexes.push_back(static_cast<INT>(std::wcstoul(setting.c_str(), nullptr, 10)));
    const COLORREF old = GetSysColor(indexes.back());
    char line[32];
    std::snprintf(line, sizeof line, "%d=%02X%02X%02X", indexes.back(), GetRValue(old),
                  GetGValue(old), GetBValue(old));
    Print(line);
    const auto rgb = static_cast<DWORD>(std::wcstoul(setting.c_str() + equals + 1, nullptr, 16));
    colours.push_back(RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF));
  }
  return SetSysColors(static_cast<int>(indexes.size()), indexes.data(), colours.data()) ? 0 : 1;
}

int Hold(const std::wstring& path, DWORD ms) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  Print("held");
  std::fflush(stdout);
  Sleep(ms);
  CloseHandle(file);
  return 0;
}

HWND FocusedWindow();

int Focus() {
  const HWND focus = FocusedWindow();
  if (!focus) return 1;
  Print("window=" + Narrow(TextOf(GetAncestor(focus, GA_ROOT))) +
        " class=" + Narrow(ClassOf(focus)) + " text=" + OneLine(TextOf(focus)));
  return 0;
}

int HoldHotKey(UINT modifiers, UINT key, DWORD ms) {
  if (!RegisterHotKey(nullptr, 1, modifiers, key)) return 1;
  Print("held");
  std::fflush(stdout);
  Sleep(ms);
  UnregisterHotKey(nullptr, 1);
  return 0;
}

// As a screen reader asks: the control's object from its window (which sends
// it WM_GETOBJECT), then the object's role and name.
int PrintAccessible(HWND control) {
  if (!control) return 1;
  CoInitialize(nullptr);
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&object))))
    return 1;
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT role{};
  BSTR name = nullptr;
  const bool asked = SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4 &&
                     SUCCEEDED(object->get_accName(self, &name));
  if (asked) Print("role=" + std::to_string(role.lVal) + " name=" + OneLine(name ? name : L""));
  SysFreeString(name);
  object->Release();
  return asked ? 0 : 1;
}

HWND ChildWithText(HWND parent, const std::wstring& text) {
  if (!parent) return nullptr;
  for (HWND child : ChildWindows(parent))
    if (TextOf(child) == text) return child;
  return nullptr;
}

// The control made right after the label with that text: the one it names.
HWND ControlAfter(HWND parent, const std::wstring& label) {
  const HWND child = ChildWithText(parent, label);
  return child ? GetWindow(child, GW_HWNDNEXT) : nullptr;
}

HWND FocusedWindow() {
  const std::vector<HWND> windows = TopLevelWindows();
  if (windows.empty()) return nullptr;
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(windows.front(), nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

// What a reader says as the focus lands: the control's class, then its object.
int Reader() {
  const HWND focus = FocusedWindow();
  if (!focus) return 1;
  std::fputs(("class=" + Narrow(ClassOf(focus)) + " ").c_str(), stdout);
  return PrintAccessible(focus);
}

int CodePage() {
  wchar_t locale[LOCALE_NAME_MAX_LENGTH] = L"";
  GetUserDefaultLocaleName(locale, LOCALE_NAME_MAX_LENGTH);
  Print("acp=" + std::to_string(GetACP()) + " locale=" + Narrow(locale));
  return 0;
}

int Usage() {
  std::fputs(
      "usage: wine_driver list | children TITLE | text HWND | tray LPARAM |\n"
      "  command INDEX | submenu INDEX | subcommand INDEX SUB | menu-escape |\n"
      "  select TITLE LABEL ITEM | click TITLE TEXT | close TITLE | wait-window TITLE MS |\n"
      "  wait-gone TITLE MS | wait-exit MS | dialog TITLE MS | dialog-click TITLE TEXT |\n"
      "  tooltips MS | tray-delete | taskbar-created | hold PATH MS | focus |\n"
      "  hold-hotkey MODS VK MS | accessible TITLE TEXT | accessible-after TITLE LABEL |\n"
      "  reader | codepage | syscolors INDEX=RRGGBB...\n",
      stderr);
  return 2;
}

DWORD Number(const wchar_t* text) { return static_cast<DWORD>(std::wcstoul(text, nullptr, 0)); }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdout), _O_BINARY);  // lines end in \n, as the shell reads them
  if (argc < 2) return Usage();
  const std::wstring command = argv[1];
  // Wine hands the Unix side's UTF-8 arguments over as UTF-16.
  const std::vector<std::wstring> args(argv + 2, argv + argc);
  const auto arg = [&](std::size_t i) { return args.at(i); };
  const std::size_t count = args.size();
  if (command == L"list" && count == 0) return List();
  if (command == L"syscolors" && count > 0) return SysColors(args);
  if (command == L"children" && count == 1) return Children(FindByTitle(arg(0)));
  if (command == L"text" && count == 1) return Text(argv[2]);
  if (command == L"tray" && count == 1) return Tray(static_cast<LPARAM>(Number(argv[2])));
  if (command == L"command" && count == 1) return Command(static_cast<int>(Number(argv[2])));
  if (command == L"submenu" && count == 1) return Submenu(static_cast<int>(Number(argv[2])));
  if (command == L"subcommand" && count == 2)
    return SubCommand(static_cast<int>(Number(argv[2])), static_cast<int>(Number(argv[3])));
  if (command == L"menu-escape" && count == 0) return MenuEscape();
  if (command == L"select" && count == 3) return Select(FindByTitle(arg(0)), arg(1), arg(2));
  if (command == L"click" && count == 2) return Click(FindByTitle(arg(0)), arg(1));
  if (command == L"close" && count == 1) return Close(arg(0));
  if (command == L"wait-window" && count == 2)
    return WaitFor(Number(argv[3]), [&] { return VisibleWithTitle(arg(0)); }) ? 0 : 1;
  if (command == L"wait-gone" && count == 2)
    return WaitFor(Number(argv[3]), [&] { return !VisibleWithTitle(arg(0)); }) ? 0 : 1;
  if (command == L"wait-exit" && count == 1)
    return WaitFor(Number(argv[2]), [] { return ProgramProcesses().empty(); }) ? 0 : 1;
  if (command == L"dialog" && count == 2) {
    HWND box = nullptr;
    WaitFor(Number(argv[3]), [&] { return (box = FindDialog(arg(0))) != nullptr; });
    return Children(box);
  }
  if (command == L"dialog-click" && count == 2) return Click(FindDialog(arg(0)), arg(1));
  if (command == L"tooltips" && count == 1) return Tooltips(Number(argv[2]));
  if (command == L"tray-delete" && count == 0) return TrayDelete();
  if (command == L"taskbar-created" && count == 0) return TaskbarCreated();
  if (command == L"hold" && count == 2) return Hold(arg(0), Number(argv[3]));
  if (command == L"focus" && count == 0) return Focus();
  if (command == L"accessible" && count == 2)
    return PrintAccessible(ChildWithText(FindByTitle(arg(0)), arg(1)));
  if (command == L"accessible-after" && count == 2)
    return PrintAccessible(ControlAfter(FindByTitle(arg(0)), arg(1)));
  if (command == L"reader" && count == 0) return Reader();
  if (command == L"hold-hotkey" && count == 3)
    return HoldHotKey(Number(argv[2]), Number(argv[3]), Number(argv[4]));
  if (command == L"codepage" && count == 0) return CodePage();
  return Usage();
}
