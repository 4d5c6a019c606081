/*
 * Reads and changes existing windows: visibility, enabling, attributes, text, position and the
 * need to repaint. Changes are written into the window object, announced to its procedure by
 * message, and followed by InvalidateRect where the look may differ. InvalidateRect only sets a
 * flag; UpdateWindow turns that flag into an immediate WM_PAINT. Text travels purely by message,
 * so a control's own procedure decides where it is kept.
 */
#include <algorithm>

#include "host/win/MessageQueue.h"
#include "host/win/Window.h"
#include "host/win/WindowInternals.h"

using namespace ky::win;

BOOL ShowWindow(HWND hwnd, int command) {
  if (!liveWindow(hwnd)) return FALSE;
  BOOL wasVisible = (hwnd->style & WS_VISIBLE) != 0;
  bool show = command != SW_HIDE;
  // The result is the previous visibility, not success. When nothing changes, no message is sent.
  if (show == static_cast<bool>(wasVisible)) return wasVisible;
  // Sent before the style bit changes, so a handler that asks for the visibility still gets the
  // old state.
  SendMessage(hwnd, WM_SHOWWINDOW, show, 0);
  if (show)
    hwnd->style |= WS_VISIBLE;
  else
    hwnd->style &= ~WS_VISIBLE;
  InvalidateRect(hwnd, nullptr, TRUE);
  // A hidden window cannot keep the focus: it goes to the parent (nowhere for a top-level
  // window), and the window that had it hears WM_KILLFOCUS as usual.
  HWND focus = GetFocus();
  if (!show && focus && (focus == hwnd || IsChild(hwnd, focus)))
    SetFocus((hwnd->style & WS_CHILD) ? hwnd->parent : nullptr);
  return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) { return liveWindow(hwnd) && isShown(hwnd); }

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  if (!liveWindow(hwnd)) return FALSE;
  BOOL wasDisabled = (hwnd->style & WS_DISABLED) != 0;
  // The two flags have opposite senses, so equal values mean a change is due: enabling (1) a
  // disabled window (1) goes on, while enabling an enabled one (1 against 0) returns here. The
  // result is whether the window was disabled before.
  if (static_cast<bool>(enable) != static_cast<bool>(wasDisabled)) return wasDisabled;
  if (enable) {
    hwnd->style &= ~WS_DISABLED;
  } else {
    hwnd->style |= WS_DISABLED;
    // A disabled window cannot keep the focus.
    if (GetFocus() == hwnd) SetFocus(nullptr);
  }
  SendMessage(hwnd, WM_ENABLE, enable, 0);
  InvalidateRect(hwnd, nullptr, TRUE);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) { return liveWindow(hwnd) && !(hwnd->style & WS_DISABLED); }

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  // A dead handle and an unknown index both answer 0, which cannot be told from a stored 0.
  if (!liveWindow(hwnd)) return 0;
  switch (index) {
    case GWL_STYLE:
      return static_cast<LONG_PTR>(hwnd->style);
    case GWL_EXSTYLE:
      return static_cast<LONG_PTR>(hwnd->exStyle);
    case GWL_ID:
      return hwnd->id;
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(hwnd->proc);
    case GWLP_USERDATA:
      return hwnd->userData;
    case DWLP_MSGRESULT:
      return hwnd->dialogResult;
  }
  return 0;
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  if (!liveWindow(hwnd)) return 0;
  LONG_PTR old = GetWindowLongPtr(hwnd, index);
  switch (index) {
    case GWL_STYLE:
      hwnd->style = static_cast<DWORD>(value);
      break;
    case GWL_EXSTYLE:
      hwnd->exStyle = static_cast<DWORD>(value);
      break;
    case GWL_ID:
      hwnd->id = static_cast<int>(value);
      break;
    case GWLP_WNDPROC:
      hwnd->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWLP_USERDATA:
      hwnd->userData = value;
      break;
    case DWLP_MSGRESULT:
      hwnd->dialogResult = value;
      break;
  }
  // Styles affect drawing, so these changes are announced and repainted; the other values change
  // silently. The message carries no STYLESTRUCT, so a handler has to read the new style from the
  // window.
  if (index == GWL_STYLE || index == GWL_EXSTYLE) {
    SendMessage(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), 0);
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  return old;
}

LONG GetWindowLong(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtr(hwnd, index)); }
LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  // A style with the top bit set, such as WS_POPUP (0x80000000), is negative as a LONG. Passing
  // through DWORD keeps it from being sign-extended, which matches what GetWindowLongPtr answers
  // for it. Other values keep their sign, so an id of -1 stays -1.
  LONG_PTR stored =
      index == GWL_STYLE || index == GWL_EXSTYLE ? static_cast<LONG_PTR>(static_cast<DWORD>(value)) : value;
  return static_cast<LONG>(SetWindowLongPtr(hwnd, index, stored));
}

BOOL SetWindowText(HWND hwnd, LPCTSTR text) {
  // Null text is sent as an empty string, so handlers get a readable pointer.
  return static_cast<BOOL>(SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : u"")));
}

int GetWindowText(HWND hwnd, LPTSTR buffer, int size) {
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

BOOL SetDlgItemText(HWND dialog, int id, LPCTSTR text) { return SetWindowText(GetDlgItem(dialog, id), text); }

UINT GetDlgItemText(HWND dialog, int id, LPTSTR buffer, int size) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) {
    // A missing control yields an empty string, so the caller can read the buffer without checking
    // the result. With size 0 the buffer is left alone.
    if (size > 0) buffer[0] = 0;
    return 0;
  }
  return static_cast<UINT>(GetWindowText(item, buffer, size));
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  if (!liveWindow(hwnd)) return FALSE;
  *rect = screenRect(hwnd);
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  if (!liveWindow(hwnd)) return FALSE;
  *rect = RECT{0, 0, hwnd->rect.right - hwnd->rect.left, hwnd->rect.bottom - hwnd->rect.top};
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  if (!liveWindow(hwnd)) return FALSE;
  POINT origin = screenOrigin(hwnd);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  if (!liveWindow(hwnd)) return FALSE;
  POINT origin = screenOrigin(hwnd);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  // A null window stands for the screen, whose origin is (0, 0).
  POINT a = from ? screenOrigin(from) : POINT{};
  POINT b = to ? screenOrigin(to) : POINT{};
  for (UINT i = 0; i < count; ++i) {
    // From a window at (100, 50) to one at (30, 10), each point moves by (70, 40). The return
    // value packs the same offset, x in the low word.
    points[i].x += a.x - b.x;
    points[i].y += a.y - b.y;
  }
  return MAKELONG(a.x - b.x, a.y - b.y);
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | (repaint ? 0 : SWP_NOREDRAW));
}

// The insert-after handle is ignored: siblings keep their creation order.
BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
  if (!liveWindow(hwnd)) return FALSE;
  RECT& r = hwnd->rect;
  RECT old = r;
  if (!(flags & SWP_NOMOVE)) {
    // The far edges move first, while the old left and top are still there to measure the shift.
    // With left 10, right 60 and x 30, right becomes 80 and the width stays 50; setting left first
    // would make the shift zero.
    r.right += x - r.left, r.bottom += y - r.top;
    r.left = x, r.top = y;
  }
  // Measured from the new corner, so this has to follow the move.
  if (!(flags & SWP_NOSIZE)) r.right = r.left + cx, r.bottom = r.top + cy;
  if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, SW_SHOWNA);
  if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
  // Compares extents rather than edges, so a pure move sends WM_MOVE but no WM_SIZE.
  bool sized = (old.right - old.left) != (r.right - r.left) || (old.bottom - old.top) != (r.bottom - r.top);
  if (old.left != r.left || old.top != r.top) SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(r.left, r.top));
  if (sized) SendMessage(hwnd, WM_SIZE, 0, MAKELPARAM(r.right - r.left, r.bottom - r.top));
  if (!(flags & SWP_NOREDRAW)) InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

// The rectangle and the erase flag are ignored: the whole window and its descendants are marked.
BOOL InvalidateRect(HWND hwnd, LPCRECT, BOOL) {
  if (!liveWindow(hwnd)) return FALSE;
  hwnd->needsPaint = true;
  for (HWND child : hwnd->children) InvalidateRect(child, nullptr, TRUE);
  return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  if (!liveWindow(hwnd)) return FALSE;
  // A hidden window gets no message here and keeps its flag, so the painting stays due for when it
  // is shown.
  if (hwnd->needsPaint && isShown(hwnd)) SendMessage(hwnd, WM_PAINT, 0, 0);
  return TRUE;
}
