// A form's painting: its background (colour, pictures, frames) drawn once
// into a bitmap, and the colours of its controls.
#include <algorithm>

#include "platform/colors.h"
#include "platform/win32/form_window.h"

namespace plat::win32 {

HFONT FormWindow::FontFor(const TFont& font) {
  for (const auto& f : fonts_)
    if (SameFont(f.font, font)) return static_cast<HFONT>(f.handle.get());
  fonts_.push_back(Font{font, CreateFontAt(font, dpi_)});
  return static_cast<HFONT>(fonts_.back().handle.get());
}

HBRUSH FormWindow::BrushFor(COLORREF color) {
  for (const auto& b : brushes_)
    if (b.color == color) return static_cast<HBRUSH>(b.handle.get());
  brushes_.push_back(Brush{color, UniqueGdi(CreateSolidBrush(color))});
  return static_cast<HBRUSH>(brushes_.back().handle.get());
}

void FormWindow::RebuildBackground() {
  RECT client;
  GetClientRect(hwnd(), &client);
  const WindowDc screen(hwnd());
  background_.reset(CreateCompatibleBitmap(screen.get(), std::max<LONG>(client.right, 1),
                                           std::max<LONG>(client.bottom, 1)));
  {
    const UniqueDc dc(CreateCompatibleDC(screen.get()));
    const auto selected = Select(dc.get(), background_.get());
    PaintBackground(dc.get(), client);
  }
  backgroundBrush_.reset(CreatePatternBrush(static_cast<HBITMAP>(background_.get())));
}

void FormWindow::EnsureBackground() {
  if (!background_) RebuildBackground();
}

void FormWindow::PaintBackground(HDC dc, const RECT& client) {
  FillRect(dc, &client, BrushFor(ColorRef(FormColor(form_))));
  for (const auto& child : children_) {
    if (!child.control->Visible) continue;
    if (!child.window) child.native->Paint(dc, Bounds(*child.control), dpi_);
  }
  // Over the pictures, at the very edge, where no control stands.
  if (const TColor frame = FormFrameColor(form_); frame != clNone) {
    const int width = std::max(1, Scale(2, dpi_));
    const HBRUSH brush = BrushFor(ColorRef(frame));
    for (const RECT& side : {RECT{0, 0, client.right, width},
                             RECT{0, client.bottom - width, client.right, client.bottom},
                             RECT{0, 0, width, client.bottom},
                             RECT{client.right - width, 0, client.right, client.bottom}})
      FillRect(dc, &side, brush);
  }
}

LRESULT FormWindow::ControlColor(HDC dc, HWND control) {
  const FormChild* child = ChildOf(control);
  if (!child) return 0;
  const TDrawColors colors =
      DrawColors(*child->control, child->native->TypedOn() ? TSurface::TypedOn : TSurface::Face);
  SetTextColor(dc, ColorRef(colors.Text));
  if (colors.Transparent) EnsureBackground();
  if (colors.Transparent && backgroundBrush_) {
    // The brush is the form's background, lined up with the control's place on it.
    POINT origin{0, 0};
    MapWindowPoints(control, hwnd(), &origin, 1);
    SetBrushOrgEx(dc, -origin.x, -origin.y, nullptr);
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(backgroundBrush_.get());
  }
  const COLORREF color = ColorRef(colors.Back);
  SetBkColor(dc, color);
  return reinterpret_cast<LRESULT>(BrushFor(color));
}

void FormWindow::Paint() {
  EnsureBackground();
  const Painting painting(hwnd());
  const UniqueDc source(CreateCompatibleDC(painting.dc()));
  const auto selected = Select(source.get(), background_.get());
  const RECT& r = painting.area();
  BitBlt(painting.dc(), r.left, r.top, r.right - r.left, r.bottom - r.top, source.get(), r.left,
         r.top, SRCCOPY);
}

}  // namespace plat::win32
