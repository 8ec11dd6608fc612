#include "platform/win32/speed_button.h"

#include <windowsx.h>

#include <algorithm>
#include <string>

#include "platform/colors.h"
#include "platform/win32/last_error.h"

namespace plat::win32 {

SpeedButtonWindow::SpeedButtonWindow(TSpeedButton& button, HWND parent, int id)
    : button_(button), glyph_(button.GlyphId ? LoadPicture(button.GlyphId) : Picture{}) {
  const DWORD style = WS_CHILD | (button.Visible ? WS_VISIBLE : 0);
  if (!Create(0, WideText(button.Caption).c_str(), style, 0, 0, 0, 0, parent,
              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id))))
    ThrowLastError("A speed button cannot be created");
}

LRESULT SpeedButtonWindow::handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      const Painting painting(hwnd());
      RECT client;
      GetClientRect(hwnd(), &client);
      // Drawn off the screen first, so the button never flickers.
      const UniqueDc buffer(CreateCompatibleDC(painting.dc()));
      const UniqueGdi bitmap(CreateCompatibleBitmap(painting.dc(), std::max<LONG>(client.right, 1),
                                                    std::max<LONG>(client.bottom, 1)));
      const auto selected = Select(buffer.get(), bitmap.get());
      Paint(buffer.get(), client);
      BitBlt(painting.dc(), 0, 0, client.right, client.bottom, buffer.get(), 0, 0, SRCCOPY);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SETFONT:
      font_ = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(hwnd(), nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_SETTEXT: {
      const LRESULT result = Default(msg, wParam, lParam);
      InvalidateRect(hwnd(), nullptr, FALSE);
      return result;
    }
    case WM_MOUSEMOVE: {
      if (!hot_) {
        TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, hwnd(), 0};
        TrackMouseEvent(&leave);
      }
      RECT client;
      GetClientRect(hwnd(), &client);
      SetState(true, PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
      return 0;
    }
    case WM_MOUSELEAVE:
      SetState(false, false);
      return 0;
    case WM_LBUTTONDOWN:
      SetCapture(hwnd());
      pressed_ = true;
      SetState(true, true);
      return 0;
    case WM_LBUTTONUP:
      if (pressed_) {
        const bool click = inside_;
        ReleaseCapture();
        if (click) button_.Click();
      }
      return 0;
    case WM_CAPTURECHANGED:
      pressed_ = false;
      InvalidateRect(hwnd(), nullptr, FALSE);
      return 0;
    case BM_CLICK:  // as the system's buttons take it: a click from outside
      button_.Click();
      return 0;
  }
  return Default(msg, wParam, lParam);
}

void SpeedButtonWindow::SetState(bool hot, bool inside) {
  if (hot == hot_ && inside == inside_) return;
  hot_ = hot;
  inside_ = inside;
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void SpeedButtonWindow::Paint(HDC dc, const RECT& client) {
  const bool down = pressed_ && inside_;
  const TDrawColors face = DrawColors(button_, TSurface::Face);
  const TDrawColors look = down ? DrawColors(button_, TSurface::Selected) : face;
  if (look.Back == face.Back) {
    // The form's brush: its colour, or its background beneath a transparent button.
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(hwnd()), WM_CTLCOLORBTN,
                                                             reinterpret_cast<WPARAM>(dc),
                                                             reinterpret_cast<LPARAM>(hwnd())));
    FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
  } else {
    const UniqueGdi brush(CreateSolidBrush(ColorRef(look.Back)));
    FillRect(dc, &client, static_cast<HBRUSH>(brush.get()));
    SetTextColor(dc, ColorRef(look.Text));
  }

  const int offset = down ? 1 : 0;
  const UINT dpi = WindowDpi(hwnd());
  const std::wstring caption = WideWindowText(hwnd());

  const auto font =
      Select(dc, font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
  SIZE text{};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
  const int glyphWidth = glyph_ ? Scale(glyph_.width, dpi) : 0;
  const int glyphHeight = glyph_ ? Scale(glyph_.height, dpi) : 0;
  const int spacing = glyph_ && !caption.empty() ? Scale(4, dpi) : 0;
  // Caption and picture side by side, centred together.
  const int left = (client.right - (text.cx + spacing + glyphWidth)) / 2 + offset;
  SetBkMode(dc, TRANSPARENT);
  TextOutW(dc, left, (client.bottom - text.cy) / 2 + offset, caption.c_str(),
           static_cast<int>(caption.size()));
  const int glyphLeft = left + text.cx + spacing;
  const int glyphTop = (client.bottom - glyphHeight) / 2 + offset;
  DrawPicture(dc, glyph_, RECT{glyphLeft, glyphTop, glyphLeft + glyphWidth, glyphTop + glyphHeight},
              true);

  RECT edge = client;
  if (down)
    DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
  else if (hot_)
    DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
}

}  // namespace plat::win32
