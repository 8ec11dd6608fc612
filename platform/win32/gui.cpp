#include "platform/win32/gui.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "platform/application.h"
#include "platform/backend.h"
#include "platform/kernel.h"
#include "platform/win32/resource_view.h"
#include "platform/win32/system_dll.h"
#include "platform/win32/utf8.h"
#include "platform/win32/window.h"

namespace plat::win32 {
namespace {

// Functions that newer Windows versions have.
template <class F>
F User32Function(const char* name) {
  return LoadedFunction<F>(L"user32.dll", name);
}

BOOL CALLBACK TakeFirstNumbered(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) {
  // A named group's text would not outlive the enumeration.
  if (!IS_INTRESOURCE(name)) return TRUE;
  *reinterpret_cast<LPWSTR*>(found) = name;
  return FALSE;
}

}  // namespace

std::wstring WideWindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

AnsiString WindowText(HWND window) { return AnsiText(WideWindowText(window)); }

std::wstring ComboBoxItem(HWND combo, WPARAM index) {
  std::wstring item(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, index, 0)) + 1, L'\0');
  const LRESULT length =
      SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(item.data()));
  item.resize(length > 0 ? static_cast<size_t>(length) : 0);
  return item;
}

RECT WorkAreaOf(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor.rcWork;
}

UINT SystemDpi() {
  static const auto getDpiForSystem = User32Function<UINT(WINAPI*)()>("GetDpiForSystem");
  if (getDpiForSystem) return getDpiForSystem();
  const WindowDc screen(nullptr);
  const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

UINT WindowDpi(HWND window) {
  static const auto getDpiForWindow = User32Function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
  if (getDpiForWindow && window)
    if (const UINT dpi = getDpiForWindow(window)) return dpi;
  return SystemDpi();
}

void ClientToWindowRect(RECT& rect, DWORD style, DWORD exStyle, UINT dpi) {
  static const auto adjustForDpi =
      User32Function<BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
  if (!adjustForDpi || !adjustForDpi(&rect, style, FALSE, exStyle, dpi))
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
}

void SetProgramIcons(WNDCLASSEXW& wc) {
  LPWSTR first = nullptr;
  EnumResourceNamesW(HInstance(), RT_GROUP_ICON, TakeFirstNumbered,
                     reinterpret_cast<LONG_PTR>(&first));
  if (!first) return;
  auto icon = [first](int metric) {
    const int size = GetSystemMetrics(metric);
    return static_cast<HICON>(LoadImageW(HInstance(), first, IMAGE_ICON, size, size, LR_SHARED));
  };
  wc.hIcon = icon(SM_CXICON);
  wc.hIconSm = icon(SM_CXSMICON);
}

COLORREF ColorRef(TColor color) {
  if (IsSystemColor(color)) return backend::SystemColor(SystemColorIndex(color));
  return color & 0x00FFFFFF;
}

UniqueGdi CreateFontAt(const TFont& font, UINT dpi) {
  LOGFONTW lf{};
  lf.lfHeight = -Scale(font.Height, dpi);
  lf.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
  lf.lfCharSet = static_cast<BYTE>(font.Charset);
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH;
  const std::wstring face = WideText(font.Name);
  face.copy(lf.lfFaceName, LF_FACESIZE - 1);
  return UniqueGdi(CreateFontIndirectW(&lf));
}

bool SameFont(const TFont& a, const TFont& b) {
  return a.Name == b.Name && a.Height == b.Height && a.Bold == b.Bold && a.Color == b.Color &&
         a.Charset == b.Charset;
}

namespace {

// A bitmap resource as a DIB section, its header, colours and pixels read
// through a view of the exe's file, so that the pages of a large picture
// (the splash's) do not stay in the process once it is drawn. Null for one
// this does not read (compressed, or not the exe's): LoadImage reads that.
HBITMAP BitmapThroughFileView(int id) {
  const HMODULE module = HInstance();
  const auto view = ExeResourceView(module, FindResourceW(module, MAKEINTRESOURCEW(id), RT_BITMAP));
  const std::span<const std::uint8_t> dib = view.Bytes;
  if (dib.size() < sizeof(BITMAPINFOHEADER)) return nullptr;
  BITMAPINFOHEADER header;
  std::memcpy(&header, dib.data(), sizeof header);
  if (header.biSize != sizeof header || header.biWidth <= 0 || header.biHeight == 0 ||
      header.biPlanes != 1 ||
      (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS))
    return nullptr;
  const std::uint64_t colours =
      header.biClrUsed ? header.biClrUsed : (header.biBitCount <= 8 ? 1u << header.biBitCount : 0);
  const std::uint64_t masks = header.biCompression == BI_BITFIELDS ? 3 * sizeof(DWORD) : 0;
  const std::uint64_t bitsAt = header.biSize + masks + colours * sizeof(RGBQUAD);
  const std::uint64_t stride =
      (std::uint64_t{static_cast<DWORD>(header.biWidth)} * header.biBitCount + 31) / 32 * 4;
  const std::uint64_t size = stride * static_cast<DWORD>(std::abs(header.biHeight));
  if (bitsAt + size > dib.size()) return nullptr;
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(dib.data()),
                                          DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) return bitmap;
  std::memcpy(bits, dib.data() + bitsAt, static_cast<std::size_t>(size));
  return bitmap;
}

}  // namespace

Picture LoadPicture(int id, int width, int height) {
  Picture picture;
  // A picture at its own size through the file; one stretched to a size by LoadImage.
  if (!width && !height) picture.bitmap.reset(BitmapThroughFileView(id));
  if (!picture)
    picture.bitmap.reset(LoadImageW(HInstance(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, width, height,
                                    LR_CREATEDIBSECTION));
  DIBSECTION dib{};
  if (!picture || GetObjectW(picture.bitmap.get(), sizeof dib, &dib) != sizeof dib) return {};
  picture.width = dib.dsBm.bmWidth;
  picture.height = std::abs(dib.dsBm.bmHeight);
  if (dib.dsBm.bmBitsPixel != 32 || !dib.dsBm.bmBits) return picture;

  GdiFlush();
  auto* pixels = static_cast<RGBQUAD*>(dib.dsBm.bmBits);
  const std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
  // A 32-bit picture whose alpha is all zero was saved without alpha: it is opaque.
  const bool hasAlpha =
      std::any_of(pixels, pixels + count, [](const RGBQUAD& p) { return p.rgbReserved != 0; });
  for (std::size_t i = 0; i < count; ++i) {
    RGBQUAD& p = pixels[i];
    if (!hasAlpha) {
      p.rgbReserved = 255;
      continue;
    }
    p.rgbRed = static_cast<BYTE>(p.rgbRed * p.rgbReserved / 255);
    p.rgbGreen = static_cast<BYTE>(p.rgbGreen * p.rgbReserved / 255);
    p.rgbBlue = static_cast<BYTE>(p.rgbBlue * p.rgbReserved / 255);
  }
  picture.alpha = true;
  return picture;
}

void DrawPicture(HDC dc, const Picture& picture, const RECT& target, bool transparent) {
  if (!picture) return;
  const UniqueDc source(CreateCompatibleDC(dc));
  const auto selected = Select(source.get(), picture.bitmap.get());
  const int w = target.right - target.left, h = target.bottom - target.top;
  // gdi32's own forms of AlphaBlend and TransparentBlt, the same functions
  // by Microsoft's documentation: gdi32 is a known DLL, msimg32 is not.
  if (picture.alpha) {
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(dc, target.left, target.top, w, h, source.get(), 0, 0, picture.width,
                  picture.height, blend);
  } else if (transparent) {
    const COLORREF key = GetPixel(source.get(), 0, picture.height - 1);
    GdiTransparentBlt(dc, target.left, target.top, w, h, source.get(), 0, 0, picture.width,
                      picture.height, key);
  } else {
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, target.left, target.top, w, h, source.get(), 0, 0, picture.width, picture.height,
               SRCCOPY);
  }
}

}  // namespace plat::win32

namespace plat::backend {

TColor SystemColor(int index) { return GetSysColor(index); }

}  // namespace plat::backend
