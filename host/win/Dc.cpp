/*
 * Drawing here leaves no pixels: the calls that draw append a DrawOp to the DisplayList of the
 * window the DC belongs to. BeginPaint empties that list first, while GetDC leaves it and adds to
 * it. A DC is a heap object carrying the target list and the current colors, so BeginPaint must be
 * paired with EndPaint and GetDC with ReleaseDC, which delete it. Text is measured with the fixed
 * font metrics and needs nothing from the DC.
 */
#include "host/win/Dc.h"

#include "host/win/CWnd.h"
#include "host/win/WindowInternals.h"

using namespace ky::win;

namespace {

// A DC without a target, as GetDC(nullptr) makes, drops the operation silently, yet it can still
// hold colors and be passed for measuring.
void record(HDC dc, DrawOp op) {
  if (dc && dc->target) dc->target->add(std::move(op));
}

HDC newDc(HWND hwnd, DisplayList* target) {
  HDC dc = new HDC__;
  dc->window = hwnd;
  dc->target = target;
  return dc;
}

// A text too wide for `room` keeps as many of its first characters as fit with "..." after them.
std::u16string endEllipsis(std::u16string_view text, int room) {
  if (textWidth(text) <= room) return std::u16string(text);
  static constexpr std::u16string_view kEllipsis = u"...";
  // The dots are paid for first. If every character were 6 wide, ten characters in a room of 40
  // would start at 18, reach 36 with three kept and stop before 42. A room narrower than the dots
  // still gives "...".
  int used = textWidth(kEllipsis);
  std::size_t kept = 0;
  while (kept < text.size() && used + charWidth(text[kept]) <= room) used += charWidth(text[kept++]);
  return std::u16string(text.substr(0, kept)) + std::u16string(kEllipsis);
}

}  // namespace

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  if (!liveWindow(hwnd)) return nullptr;
  if (!hwnd->painted) hwnd->painted = std::make_unique<DisplayList>();
  hwnd->painted->clear();
  // The flag falls before any drawing, so a request to paint that arrives during the painting is
  // not lost: EndPaint does not touch it.
  hwnd->needsPaint = false;
  paint->hdc = newDc(hwnd, hwnd->painted.get());
  GetClientRect(hwnd, &paint->rcPaint);
  paint->fErase = TRUE;
  return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
  delete paint->hdc;
  return TRUE;
}

// Drawing outside WM_PAINT adds to what the window shows until it is painted again.
HDC GetDC(HWND hwnd) {
  if (hwnd && !liveWindow(hwnd)) return nullptr;
  if (hwnd && !hwnd->painted) hwnd->painted = std::make_unique<DisplayList>();
  return newDc(hwnd, hwnd ? hwnd->painted.get() : nullptr);
}

int ReleaseDC(HWND, HDC dc) {
  delete dc;
  return 1;
}

int FillRect(HDC dc, LPCRECT rect, HBRUSH brush) {
  if (!brush) return 0;
  record(dc, DrawOp{DrawKind::Fill, *rect, brush->color, CLR_NONE, {}});
  return 1;
}

int FrameRect(HDC dc, LPCRECT rect, HBRUSH brush) {
  if (!brush) return 0;
  record(dc, DrawOp{DrawKind::Frame, *rect, brush->color, CLR_NONE, {}});
  return 1;
}

BOOL GetTextExtentPoint32(HDC, LPCTSTR text, int length, LPSIZE size) {
  size->cx = textWidth(std::u16string_view(text, static_cast<size_t>(length)));
  size->cy = kLineHeight;
  return TRUE;
}

int DrawText(HDC dc, LPCTSTR text, int length, LPRECT rect, UINT format) {
  std::u16string_view view =
      length < 0 ? std::u16string_view(text) : std::u16string_view(text, static_cast<size_t>(length));
  std::u16string shortened;
  // DT_CALCRECT asks for the size of the full text, so nothing is shortened for it, and nothing is
  // recorded either.
  if ((format & DT_END_ELLIPSIS) && !(format & DT_CALCRECT)) {
    shortened = endEllipsis(view, rect->right - rect->left);
    view = shortened;
  }
  int width = textWidth(view);
  if (format & DT_CALCRECT) {
    rect->right = rect->left + width;
    rect->bottom = rect->top + kLineHeight;
    return kLineHeight;
  }
  // Alignment works on a copy, and what gets recorded is the box of the text itself. A text 40
  // wide centred in a rect from 0 to 100 is recorded from 30 to 70.
  RECT at = *rect;
  if (format & DT_CENTER)
    at.left += (rect->right - rect->left - width) / 2;
  else if (format & DT_RIGHT)
    at.left = rect->right - width;
  if (format & DT_VCENTER) at.top += (rect->bottom - rect->top - kLineHeight) / 2;
  at.right = at.left + width;
  at.bottom = at.top + kLineHeight;
  COLORREF background = dc && dc->backMode == OPAQUE ? dc->backColor : CLR_NONE;
  record(dc, DrawOp{DrawKind::Text, at, dc ? dc->textColor : 0, background, std::u16string(view)});
  return kLineHeight;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  COLORREF old = dc->textColor;
  dc->textColor = color;
  return old;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
  COLORREF old = dc->backColor;
  dc->backColor = color;
  return old;
}

int SetBkMode(HDC dc, int mode) {
  int old = dc->backMode;
  dc->backMode = mode;
  return old;
}
