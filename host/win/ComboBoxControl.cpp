/*
 * Implements the combo box as a window procedure over the ComboBoxData of each window.
 * comboBoxProc offers a message to comboListMessage first and handles here what that leaves:
 * creation, text, mouse, keyboard, focus and painting. Clicks, keys and posted choices meet in
 * choose and drop, which change the state, notify the parent and invalidate the window. Painting
 * reads that state, and an owner-drawn box has its parent draw the field.
 */
#include "host/win/ComboBoxData.h"
#include "host/win/Dc.h"
#include "host/win/InputDriver.h"
#include "host/win/MessageQueue.h"
#include "host/win/WinControls.h"
#include "host/win/WindowInternals.h"

namespace ky::win {

ComboBoxData& comboData(HWND hwnd) { return windowData<ComboBoxData>(hwnd); }

// An owner-drawn box holds strings only if it also has CBS_HASSTRINGS; one that is not owner-drawn
// holds them in any case.
bool comboHasStrings(HWND hwnd) {
  return !(hwnd->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) || (hwnd->style & CBS_HASSTRINGS);
}

namespace {

bool isOwnerDrawn(HWND hwnd) { return (hwnd->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }

// The drop-down part is not part of the window: a template's height is the list's, the window
// keeps the height of the field.
void create(HWND hwnd) {
  ComboBoxData& data = comboData(hwnd);
  // Saved before the next line overwrites the height: a box created 100 high keeps 100 as
  // dropHeight and becomes 22 high itself.
  data.dropHeight = hwnd->rect.bottom - hwnd->rect.top;
  hwnd->rect.bottom = hwnd->rect.top + kComboFieldHeight;
  if (!isOwnerDrawn(hwnd)) return;
  MEASUREITEMSTRUCT measure;
  measure.CtlType = ODT_COMBOBOX;
  measure.CtlID = static_cast<UINT>(hwnd->id);
  // An itemID of -1 asks for the height of the field rather than of an entry. The current
  // itemHeight goes along as the proposal and stays if the parent leaves it alone.
  measure.itemID = static_cast<UINT>(-1);
  measure.itemHeight = static_cast<UINT>(data.itemHeight);
  SendMessage(GetParent(hwnd), WM_MEASUREITEM, static_cast<WPARAM>(hwnd->id), reinterpret_cast<LPARAM>(&measure));
  data.itemHeight = static_cast<int>(measure.itemHeight);
}

void drop(HWND hwnd, bool down) {
  ComboBoxData& data = comboData(hwnd);
  // Without a change the parent hears nothing, so callers may close a list that is already closed.
  if (data.dropped == down) return;
  // CBN_DROPDOWN goes out while the state still says closed, which lets the parent fill the list
  // before it opens; CBN_CLOSEUP follows once the state says closed again.
  if (down) notifyParent(hwnd, CBN_DROPDOWN);
  data.dropped = down;
  if (!down) notifyParent(hwnd, CBN_CLOSEUP);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// A person's choice: the selection changes, the parent hears CBN_SELCHANGE, and the list
// closes with the choice accepted.
void choose(HWND hwnd, int index) {
  ComboBoxData& data = comboData(hwnd);
  if (index < 0 || index >= static_cast<int>(data.entries.size())) return;
  // Set before the notification, so that a parent asking for the selection in its CBN_SELCHANGE
  // handler gets the new one.
  data.selection = index;
  InvalidateRect(hwnd, nullptr, TRUE);
  notifyParent(hwnd, CBN_SELCHANGE);
  // With a closed list, as when arrow keys step through the entries, CBN_SELCHANGE is all the
  // parent hears. An open one adds CBN_SELENDOK and then CBN_CLOSEUP.
  if (!data.dropped) return;
  notifyParent(hwnd, CBN_SELENDOK);
  drop(hwnd, false);
}

void keyDown(HWND hwnd, WPARAM key) {
  ComboBoxData& data = comboData(hwnd);
  int count = static_cast<int>(data.entries.size());
  switch (key) {
    case VK_DOWN:
      // With nothing selected the selection is -1, so Down chooses entry 0 and Up does nothing.
      // Neither key wraps at the ends.
      if (data.selection + 1 < count) choose(hwnd, data.selection + 1);
      return;
    case VK_UP:
      if (data.selection > 0) choose(hwnd, data.selection - 1);
      return;
    case VK_RETURN:
      if (data.dropped) notifyParent(hwnd, CBN_SELENDOK), drop(hwnd, false);
      return;
    case VK_ESCAPE:
      if (data.dropped) notifyParent(hwnd, CBN_SELENDCANCEL), drop(hwnd, false);
      return;
  }
}

// A typed character chooses the next entry that starts with it, as in a drop-down list.
void typed(HWND hwnd, char16_t ch) {
  if (ch < u' ' || !comboHasStrings(hwnd)) return;
  // The search starts after the selection, so repeating a letter walks through its entries: with
  // "Ab", "Ac", "B" and "Ab" selected, "a" chooses "Ac" and a second "a" wraps to "Ab". A sole
  // match that is already selected sends no notification.
  int found = findEntry(hwnd, comboData(hwnd).selection, std::u16string_view(&ch, 1), false);
  if (found >= 0 && found != comboData(hwnd).selection) choose(hwnd, found);
}

LRESULT copySelectedText(HWND hwnd, WPARAM size, LPARAM buffer) {
  const ComboBoxData& data = comboData(hwnd);
  std::u16string text = data.selection >= 0 ? data.entries[static_cast<size_t>(data.selection)].text : hwnd->text;
  // Must precede the subtraction, which would wrap around for 0. The size includes the terminator:
  // "Column" with size 5 is cut to "Colu" and 4 is returned.
  if (size == 0) return 0;
  size_t count = std::min(text.size(), static_cast<size_t>(size) - 1);
  auto* out = reinterpret_cast<LPTSTR>(buffer);
  std::copy_n(text.data(), count, out);
  out[count] = 0;
  return static_cast<LRESULT>(count);
}

// The drop-down button at the right end, with its arrow: what tells a list from an edit box.
void paintDropButton(HWND hwnd, HDC dc, const RECT& box) {
  RECT button{box.right - 17, box.top + 1, box.right - 1, box.bottom - 1};
  FillRect(dc, &button, GetSysColorBrush(COLOR_BTNFACE));
  FrameRect(dc, &button, GetSysColorBrush(COLOR_BTNSHADOW));
  HBRUSH arrow = GetSysColorBrush(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  int middle = (button.left + button.right) / 2;
  int top = (button.top + button.bottom) / 2 - 2;
  // Each row is two pixels narrower than the one above, 7, 5, 3 and 1 wide, which makes a triangle
  // pointing down.
  for (int row = 0; row < 4; ++row) {
    RECT line{middle - 3 + row, top + row, middle + 4 - row, top + row + 1};
    FillRect(dc, &line, arrow);
  }
}

void paint(HWND hwnd) {
  const ComboBoxData& data = comboData(hwnd);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  FillRect(dc, &ps.rcPaint, GetSysColorBrush(IsWindowEnabled(hwnd) ? COLOR_WINDOW : COLOR_BTNFACE));
  FrameRect(dc, &ps.rcPaint, GetSysColorBrush(COLOR_BTNSHADOW));
  paintDropButton(hwnd, dc, ps.rcPaint);
  RECT field{ps.rcPaint.left + 2, ps.rcPaint.top + 2, ps.rcPaint.right - 18, ps.rcPaint.bottom - 2};
  if (isOwnerDrawn(hwnd)) {
    DRAWITEMSTRUCT draw;
    draw.CtlType = ODT_COMBOBOX;
    draw.CtlID = static_cast<UINT>(hwnd->id);
    // Without a selection the parent is still asked to draw; it then gets -1 as itemID and 0 as
    // itemData.
    draw.itemID = static_cast<UINT>(data.selection);
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = ODS_COMBOBOXEDIT | (GetFocus() == hwnd ? ODS_FOCUS | ODS_SELECTED : 0u) |
                     (IsWindowEnabled(hwnd) ? 0u : ODS_DISABLED);
    draw.hwndItem = hwnd;
    draw.hDC = dc;
    draw.rcItem = field;
    draw.itemData = data.selection >= 0 ? data.entries[static_cast<size_t>(data.selection)].data : 0;
    SendMessage(GetParent(hwnd), WM_DRAWITEM, static_cast<WPARAM>(hwnd->id), reinterpret_cast<LPARAM>(&draw));
  } else if (data.selection >= 0) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    DrawText(dc, data.entries[static_cast<size_t>(data.selection)].text.c_str(), -1, &field,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
  EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT CALLBACK comboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Starts as true, so comboListMessage has to clear it for a message to reach the switch below.
  bool handled = true;
  LRESULT result = comboListMessage(hwnd, message, wParam, lParam, &handled);
  if (handled) return result;
  switch (message) {
    case WM_CREATE:
      create(hwnd);
      return 0;
    case WM_GETTEXT:
      return copySelectedText(hwnd, wParam, lParam);
    case WM_GETTEXTLENGTH: {
      const ComboBoxData& data = comboData(hwnd);
      // Takes its text from the same source as copySelectedText, so a buffer of this length plus
      // one holds all of it.
      return static_cast<LRESULT>(data.selection >= 0 ? data.entries[static_cast<size_t>(data.selection)].text.size()
                                                      : hwnd->text.size());
    }
    case CB_SHOWDROPDOWN:
      drop(hwnd, wParam != 0);
      return TRUE;
    case kUserChooseMessage:
      choose(hwnd, static_cast<int>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      // Focus moves first: another combo box that loses it closes its list before this one opens.
      SetFocus(hwnd);
      drop(hwnd, !comboData(hwnd).dropped);
      return 0;
    case WM_KEYDOWN:
      keyDown(hwnd, wParam);
      return 0;
    case WM_CHAR:
      typed(hwnd, static_cast<char16_t>(wParam));
      return 0;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
      const MSG* msg = reinterpret_cast<const MSG*>(lParam);
      // An open list claims Enter and Escape for keyDown, which would otherwise go to the dialog's
      // default and cancel buttons. The query may come without a message, hence the null check.
      if (comboData(hwnd).dropped && msg && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_SETFOCUS:
      InvalidateRect(hwnd, nullptr, TRUE);
      notifyParent(hwnd, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // Closes the list before CBN_KILLFOCUS, so the parent hears CBN_CLOSEUP first; the selection
      // stays as it is.
      drop(hwnd, false);
      InvalidateRect(hwnd, nullptr, TRUE);
      notifyParent(hwnd, CBN_KILLFOCUS);
      return 0;
    case WM_PAINT:
      paint(hwnd);
      return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace ky::win
