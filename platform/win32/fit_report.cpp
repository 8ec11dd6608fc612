// The test build's report of how the program's windows fit their texts, as
// the system measures and draws them: for each window of the program's
// thread that is shown (its own forms, the splash, its message boxes), its
// place against the work area of its monitor and, for each shown control,
// the room its text needs with the control's own font against the room the
// control has. A Wine case reads the report at each DPI; only the test build
// writes it (BELMORA_FIT_REPORT names the file), the shipped exe has none of it.
#include "platform/win32/fit_report.h"

#ifdef BELMORA_TEST_HOOKS

#include <windows.h>
// After windows.h.
#include <commctrl.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/accessibility.h"
#include "platform/win32/gui.h"

namespace plat::win32 {
namespace {

std::wstring g_reportPath;
std::map<HWND, std::wstring> g_lastReport;

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// The text and its room on one line, or wrapped in the room's width, with
// the font selected into dc: the line to report and whether it fits.
std::wstring Measured(HDC dc, const std::wstring& what, const std::wstring& text, SIZE room,
                      bool wraps, UINT drawFlags = 0) {
  SIZE need{};
  if (wraps) {
    RECT r{0, 0, std::max<LONG>(room.cx, 1), 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | drawFlags);
    need = {r.right, r.bottom};
  } else {
    const std::wstring shown =
        drawFlags & DT_NOPREFIX ? text : WideText(WithoutAccessKey(AnsiText(text)));
    GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &need);
  }
  const bool fits = need.cx <= room.cx && need.cy <= room.cy;
  std::wstring escaped;
  for (const wchar_t c : text)
    escaped += c == L'\n' ? std::wstring(L"\\n") : c == L'\r' ? L"" : std::wstring(1, c);
  return L"  " + what + L" need=" + std::to_wstring(need.cx) + L"x" + std::to_wstring(need.cy) +
         L" room=" + std::to_wstring(room.cx) + L"x" + std::to_wstring(room.cy) + L" ok=" +
         (fits ? L"1" : L"0") + L" text=" + escaped + L"\n";
}

// One control's texts: its caption, its lines or its list's items, each
// against the room the control gives it when it draws, within `size`, what
// the window shows of its inside. Empty for a control with no text.
std::wstring ControlReport(HWND control, SIZE size) {
  const std::wstring cls = ClassOf(control);
  const LONG style = GetWindowLongW(control, GWL_STYLE);
  const std::wstring text = WideWindowText(control);
  const std::wstring head =
      L"control class=" + cls + L" id=" + std::to_wstring(GetDlgCtrlID(control));

  const WindowDc window(control);
  const HDC dc = window.get();
  auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0));
  const auto selected = Select(dc, font ? font : GetStockObject(SYSTEM_FONT));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  std::wstring report;

  if (lstrcmpiW(cls.c_str(), L"Button") == 0) {
    const LONG type = style & BS_TYPEMASK;
    if (type == BS_GROUPBOX) {
      // The frame's caption starts a character in, and the frame goes on beside it.
      report = Measured(dc, head + L" kind=group", text,
                        {size.cx - 2 * metrics.tmAveCharWidth, size.cy}, false);
    } else if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
               type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE) {
      // The box, then half a digit's width, then the text (as the button draws it).
      INT digit = 0;
      GetCharWidth32W(dc, L'0', L'0', &digit);
      const int box = Scale(12, SystemDpi()) + 1;
      report = Measured(dc, head + L" kind=check", text, {size.cx - box - digit / 2, size.cy},
                        (style & BS_MULTILINE) != 0);
    } else if (!text.empty()) {
      // Inside the button's raised edges.
      const int edges = 2 * GetSystemMetrics(SM_CXEDGE) + 2;
      report = Measured(dc, head + L" kind=push", text, {size.cx - edges, size.cy - 4}, false);
    }
  } else if (lstrcmpiW(cls.c_str(), L"Static") == 0) {
    const LONG type = style & SS_TYPEMASK;
    if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_LEFTNOWORDWRAP ||
        type == SS_SIMPLE) {
      if (!text.empty())
        report = Measured(dc, head + L" kind=label", text, size,
                          type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE,
                          style & SS_NOPREFIX ? DT_NOPREFIX : 0);
    }
  } else if (lstrcmpiW(cls.c_str(), L"Edit") == 0) {
    // Inside its margins; a box with a scroll bar shows the rest by scrolling.
    const LRESULT margins = SendMessageW(control, EM_GETMARGINS, 0, 0);
    const SIZE room{size.cx - LOWORD(margins) - HIWORD(margins) - 2, size.cy};
    if (!text.empty() && !(style & WS_VSCROLL))
      report = Measured(dc, head + L" kind=edit", text, room, (style & ES_MULTILINE) != 0,
                        DT_NOPREFIX | DT_EDITCONTROL);
  } else if (lstrcmpiW(cls.c_str(), L"ComboBox") == 0) {
    // The choice in the box beside its arrow, and each item in the list that
    // drops down: inside its frame and its scroll bar, when it has to scroll.
    const int edge = GetSystemMetrics(SM_CXEDGE);
    const SIZE field{size.cx - GetSystemMetrics(SM_CXVSCROLL) - 2 * edge - 2, metrics.tmHeight};
    const auto count = SendMessageW(control, CB_GETCOUNT, 0, 0);
    const auto choice = SendMessageW(control, CB_GETCURSEL, 0, 0);
    const int scrollBar =
        count > SendMessageW(control, CB_GETMINVISIBLE, 0, 0) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    const int dropped = std::max<int>(size.cx, SendMessageW(control, CB_GETDROPPEDWIDTH, 0, 0));
    const SIZE listed{dropped - 2 * GetSystemMetrics(SM_CXBORDER) - scrollBar - 2 * edge,
                      metrics.tmHeight};
    for (LRESULT i = 0; i < count; ++i) {
      const std::wstring item = ComboBoxItem(control, static_cast<WPARAM>(i));
      if (i == choice)
        report += Measured(dc, head + L" kind=choice", item, field, false, DT_NOPREFIX);
      report += Measured(dc, head + L" kind=item", item, listed, false, DT_NOPREFIX);
    }
  } else if (!text.empty()) {
    // The program's own buttons: the caption inside their edges.
    report = Measured(dc, head + L" kind=own", text, {size.cx - 4, size.cy}, false);
  }
  return report;
}

// A window: where it stands against the work area, its title against its
// title bar, and each shown control inside the window and fitting its texts.
std::wstring WindowReport(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  // The program's own window that owns the others: never on the screen.
  if (IsRectEmpty(&rect)) return {};
  RECT client;
  GetClientRect(window, &client);
  const RECT work = WorkAreaOf(window);
  const bool inside = rect.left >= work.left && rect.top >= work.top && rect.right <= work.right &&
                      rect.bottom <= work.bottom;
  auto rectText = [](const RECT& r) {
    return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," +
           std::to_wstring(r.right - r.left) + L"x" + std::to_wstring(r.bottom - r.top);
  };
  const std::wstring title = WideWindowText(window);
  std::wstring report = L"window title=" + title + L"\n  place dpi=" +
                        std::to_wstring(SystemDpi()) + L" rect=" + rectText(rect) + L" client=" +
                        rectText(client) + L" work=" + rectText(work) + L" ok=" +
                        (inside ? L"1" : L"0") + L"\n";

  const LONG style = GetWindowLongW(window, GWL_STYLE);
  if ((style & WS_CAPTION) == WS_CAPTION && !title.empty()) {
    NONCLIENTMETRICSW nonClient{};
    nonClient.cbSize = sizeof nonClient;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof nonClient, &nonClient, 0);
    const UniqueGdi font(CreateFontIndirectW(&nonClient.lfCaptionFont));
    const WindowDc dc(window);
    const auto selected = Select(dc.get(), font.get());
    // The frame's edges, the window's icon and the buttons at the right.
    const int buttons =
        style & WS_SYSMENU ? ((style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) ? 3 : 1) : 0;
    const int room = rect.right - rect.left - 2 * GetSystemMetrics(SM_CXFRAME) -
                     buttons * nonClient.iCaptionWidth - GetSystemMetrics(SM_CXSMICON) - 8;
    report +=
        Measured(dc.get(), L"title", title, {room, nonClient.iCaptionHeight}, false, DT_NOPREFIX);
  }

  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT place, shown;
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    // A control wholly outside the window is never seen.
    if (!IsWindowVisible(child) || !IntersectRect(&shown, &place, &client)) continue;
    // What the window shows of its inside: an edge may go under the frame,
    // and the texts are measured against what is left.
    RECT inner;
    GetClientRect(child, &inner);
    MapWindowPoints(child, window, reinterpret_cast<POINT*>(&inner), 2);
    const SIZE visible{std::min(inner.right, client.right) - inner.left,
                       std::min(inner.bottom, client.bottom) - inner.top};
    const std::wstring texts = ControlReport(child, visible);
    // A control without texts (a slider, a meter, a list that scrolls) is whole within the window.
    const bool within =
        inner.left >= 0 && inner.top >= 0 &&
        (!texts.empty() || (inner.right <= client.right && inner.bottom <= client.bottom));
    report += L"  inside class=" + ClassOf(child) + L" id=" + std::to_wstring(GetDlgCtrlID(child)) +
              L" rect=" + rectText(place) + L" ok=" + (within ? L"1" : L"0") + L"\n" + texts;
  }
  return report + L"end\n";
}

void Append(const std::wstring& text) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                        nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(), bytes,
                      nullptr, nullptr);
  const HANDLE file = CreateFileW(g_reportPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
  CloseHandle(file);
}

BOOL CALLBACK ReportWindow(HWND window, LPARAM) {
  if (!IsWindowVisible(window) || IsIconic(window)) return TRUE;
  std::wstring report = WindowReport(window);
  if (report.empty()) return TRUE;
  // A window is written again only when what it shows has changed.
  std::wstring& last = g_lastReport[window];
  if (report != last) {
    last = report;
    Append(report);
  }
  return TRUE;
}

// A thread timer's procedure runs from every message loop of the thread,
// a message box's and a menu's too.
void CALLBACK ReportShownWindows(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), ReportWindow, 0);
}

}  // namespace

void StartFitReport() {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableW(L"BELMORA_FIT_REPORT", path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  g_reportPath = path;
  SetTimer(nullptr, 0, 250, ReportShownWindows);
}

}  // namespace plat::win32

#endif  // BELMORA_TEST_HOOKS
