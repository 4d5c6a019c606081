/*
 * Implements the window procedures of the button and static controls. A button keeps its check
 * state and a pressed flag in its ButtonData, while its type is read from the window style each
 * time. Mouse and space bar both set the pressed flag first and reach click() only if it is still
 * set on release; losing the capture or the focus in between clears it, which cancels the click.
 * Painting draws from the same state, except that an owner-drawn button hands the work to its
 * parent.
 */
#include "host/win/Dc.h"
#include "host/win/MessageQueue.h"
#include "host/win/WinControls.h"
#include "host/win/WindowInternals.h"

namespace ky::win {
namespace {

class ButtonData : public WindowData {
 public:
  int check = BST_UNCHECKED;
  bool pushed = false;
};

DWORD buttonType(HWND hwnd) { return hwnd->style & BS_TYPEMASK; }

bool isPushLike(HWND hwnd) {
  DWORD type = buttonType(hwnd);
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

LRESULT dialogCode(HWND hwnd) {
  switch (buttonType(hwnd)) {
    case BS_PUSHBUTTON:
    case BS_OWNERDRAW:
      // A plain or owner-drawn push button reports itself as the default button while it has the
      // focus, and stops doing so when the focus leaves.
      return DLGC_BUTTON | (GetFocus() == hwnd ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BS_DEFPUSHBUTTON:
      return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
      return DLGC_STATIC;
  }
  return DLGC_BUTTON;
}

// A completed click: automatic check boxes change their state first, then the parent hears
// BN_CLICKED.
void click(HWND hwnd, ButtonData& data) {
  // The other types keep their state here, so a plain check box changes only through BM_SETCHECK.
  // The three-state box steps 0, 1, 2 and back to 0.
  switch (buttonType(hwnd)) {
    case BS_AUTOCHECKBOX:
      data.check = data.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
      break;
    case BS_AUTO3STATE:
      data.check = (data.check + 1) % 3;
      break;
    case BS_AUTORADIOBUTTON:
      data.check = BST_CHECKED;
      break;
  }
  InvalidateRect(hwnd, nullptr, TRUE);
  // The parent is told last: its handler already reads the new check state, and since it may close
  // the dialog, the callers do not touch the button afterwards.
  notifyParent(hwnd, BN_CLICKED);
}

void drawOwner(HWND hwnd, HDC dc, const ButtonData& data) {
  DRAWITEMSTRUCT draw;
  draw.CtlType = ODT_BUTTON;
  draw.CtlID = static_cast<UINT>(hwnd->id);
  draw.itemAction = ODA_DRAWENTIRE;
  draw.itemState = (data.pushed ? ODS_SELECTED : 0u) | (GetFocus() == hwnd ? ODS_FOCUS : 0u) |
                   (IsWindowEnabled(hwnd) ? 0u : ODS_DISABLED);
  draw.hwndItem = hwnd;
  draw.hDC = dc;
  GetClientRect(hwnd, &draw.rcItem);
  // SendMessage returns only after the parent has drawn, so passing the address of a local
  // structure and a device context that paint() ends later is fine.
  SendMessage(GetParent(hwnd), WM_DRAWITEM, static_cast<WPARAM>(hwnd->id), reinterpret_cast<LPARAM>(&draw));
}

void paint(HWND hwnd, const ButtonData& data) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r = ps.rcPaint;
  if (buttonType(hwnd) == BS_OWNERDRAW) {
    // This test precedes isPushLike, which also accepts owner-drawn buttons and would give them
    // the standard face.
    drawOwner(hwnd, dc, data);
  } else if (isPushLike(hwnd)) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    FrameRect(dc, &r, GetSysColorBrush(GetFocus() == hwnd ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawText(dc, hwnd->text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  } else {
    // The 13-pixel box is centred vertically: in a height of 21 it starts 4 pixels down. The mark
    // is inset by 3 on each side, leaving 7 by 7, and the caption begins 4 pixels after the box.
    RECT box{r.left, r.top + (r.bottom - r.top - 13) / 2, r.left + 13, r.top + (r.bottom - r.top - 13) / 2 + 13};
    if (buttonType(hwnd) != BS_GROUPBOX) {
      FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
      FrameRect(dc, &box, GetSysColorBrush(COLOR_WINDOWFRAME));
      if (data.check == BST_CHECKED) {
        RECT mark{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3};
        FillRect(dc, &mark, GetSysColorBrush(COLOR_WINDOWTEXT));
      }
      r.left = box.right + 4;
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawText(dc, hwnd->text.c_str(), -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
  EndPaint(hwnd, &ps);
}

LRESULT mouse(HWND hwnd, UINT message, LPARAM lParam, ButtonData& data) {
  if (buttonType(hwnd) == BS_GROUPBOX) return 0;
  if (message == WM_LBUTTONDOWN) {
    // The mouse is taken before the focus, as on the platform: a modal box that the focus change
    // shows (an edit refusing its text) takes it away, and the press then ends without a click.
    SetCapture(hwnd);
    SetFocus(hwnd);
    if (GetCapture() != hwnd) return 0;
    data.pushed = true;
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
  }
  // A release counts only if the press began on this button and was not cancelled since.
  if (!data.pushed) return 0;
  // The flag is cleared before the capture is released, so that the resulting WM_CAPTURECHANGED
  // finds no press to cancel.
  data.pushed = false;
  ReleaseCapture();
  RECT client;
  GetClientRect(hwnd, &client);
  // With the mouse captured, the release can lie outside the button, even at negative coordinates,
  // hence the signed macros. Such a release gives no click.
  POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (PtInRect(&client, at)) click(hwnd, data);
  return 0;
}

}  // namespace

LRESULT CALLBACK buttonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ButtonData& data = windowData<ButtonData>(hwnd);
  switch (message) {
    case WM_GETDLGCODE:
      return dialogCode(hwnd);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      return mouse(hwnd, message, lParam, data);
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) data.pushed = true;
      return 0;
    case WM_KEYUP:
      // A space bar pressed in another control and released here does nothing, as the flag was
      // never set. It is cleared before click() so that a focus change made by the parent's
      // handler finds no press left.
      if (wParam == VK_SPACE && data.pushed) data.pushed = false, click(hwnd, data);
      return 0;
    case WM_CAPTURECHANGED:
      if (data.pushed) data.pushed = false, InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_KILLFOCUS:
      if (data.pushed) data.pushed = false, ReleaseCapture();
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETFOCUS:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case BM_GETCHECK:
      return data.check;
    case BM_SETCHECK:
      data.check = static_cast<int>(wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case BM_GETSTATE:
      // The parts are separate bits: a checked button being pressed without the focus answers 1 |
      // 4 = 5.
      return data.check | (data.pushed ? BST_PUSHED : 0) | (GetFocus() == hwnd ? BST_FOCUS : 0);
    case BM_SETSTATE:
      data.pushed = wParam != 0;
      return 0;
    case BM_SETSTYLE:
      // Only the low 16 bits, which hold the button's own styles, are replaced; window styles such
      // as WS_VISIBLE lie above them and stay. The new type applies from the next message on.
      hwnd->style = (hwnd->style & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFFu);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case BM_CLICK: {
      RECT client;
      GetClientRect(hwnd, &client);
      // The simulated click takes the full mouse path, including capture and focus, so it can be
      // cancelled like a real one. A client area of 80 by 24 is hit at (40, 12); an empty one
      // contains no point and gives no click.
      LPARAM centre = MAKELPARAM(client.right / 2, client.bottom / 2);
      SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, centre);
      SendMessage(hwnd, WM_LBUTTONUP, 0, centre);
      return 0;
    }
    case WM_PAINT:
      paint(hwnd, data);
      return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK staticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
      // The low two style bits select the alignment; values other than centre and right draw from
      // the left.
      UINT align = (hwnd->style & 3) == SS_CENTER ? DT_CENTER : ((hwnd->style & 3) == SS_RIGHT ? DT_RIGHT : DT_LEFT);
      DrawText(dc, hwnd->text.c_str(), -1, &ps.rcPaint, align);
      EndPaint(hwnd, &ps);
      return 0;
    }
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace ky::win
