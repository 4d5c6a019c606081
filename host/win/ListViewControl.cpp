/*
 * Serves as the window procedure of the list view and of its header. Each list message is offered
 * first to listViewRowMessage, then to columnMessage, and only then to the switch for window
 * messages, with DefWindowProc last. Mouse and keyboard input is translated into a row number by
 * sending the list its own LVM_ messages, and userSelectRow then makes the change. Columns, rows
 * and styles live in the window's ListViewData, which the header also reads through its parent.
 */
#include <algorithm>

#include "host/win/ListViewData.h"
#include "host/win/MessageQueue.h"
#include "host/win/WindowInternals.h"

namespace ky::win {
namespace {

// Fields whose mask bit is missing keep the defaults of Column, such as a width of 60. The answer
// is the position really used, which can be lower than the one asked for.
LRESULT insertColumn(HWND hwnd, WPARAM index, const LVCOLUMN* info) {
  auto& columns = listViewData(hwnd).columns;
  ListViewData::Column column;
  if (info->mask & LVCF_FMT) column.format = info->fmt;
  if (info->mask & LVCF_WIDTH) column.width = info->cx;
  if ((info->mask & LVCF_TEXT) && info->pszText) column.text = info->pszText;
  // An index past the end appends: index 9 with 3 columns gives 3.
  size_t at = std::min(static_cast<size_t>(index), columns.size());
  columns.insert(columns.begin() + static_cast<ptrdiff_t>(at), column);
  InvalidateRect(hwnd, nullptr, TRUE);
  return static_cast<LRESULT>(at);
}

LRESULT getColumn(HWND hwnd, WPARAM index, LVCOLUMN* info) {
  const auto& columns = listViewData(hwnd).columns;
  if (index >= columns.size()) return FALSE;
  const auto& column = columns[index];
  if (info->mask & LVCF_FMT) info->fmt = column.format;
  if (info->mask & LVCF_WIDTH) info->cx = column.width;
  if ((info->mask & LVCF_TEXT) && info->pszText && info->cchTextMax > 0) {
    // One place is kept for the terminator. With cchTextMax 5, "Amount" is cut to "Amou" and the
    // zero goes to position 4.
    size_t count = std::min(column.text.size(), static_cast<size_t>(info->cchTextMax) - 1);
    std::copy_n(column.text.data(), count, info->pszText);
    info->pszText[count] = 0;
  }
  if (info->mask & LVCF_SUBITEM) info->iSubItem = static_cast<int>(index);
  return TRUE;
}

LRESULT setColumn(HWND hwnd, WPARAM index, const LVCOLUMN* info) {
  auto& columns = listViewData(hwnd).columns;
  if (index >= columns.size()) return FALSE;
  auto& column = columns[index];
  if (info->mask & LVCF_FMT) column.format = info->fmt;
  if (info->mask & LVCF_WIDTH) column.width = info->cx;
  if ((info->mask & LVCF_TEXT) && info->pszText) column.text = info->pszText;
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

// The caller sets *handled to true beforehand; it is cleared only when no case matches. A result
// of 0 or FALSE from a case therefore still counts as handled.
LRESULT columnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  ListViewData& data = listViewData(hwnd);
  auto* info = reinterpret_cast<LVCOLUMN*>(lParam);
  switch (message) {
    case LVM_INSERTCOLUMN:
      return insertColumn(hwnd, wParam, info);
    case LVM_DELETECOLUMN:
      if (wParam >= data.columns.size()) return FALSE;
      data.columns.erase(data.columns.begin() + static_cast<ptrdiff_t>(wParam));
      return TRUE;
    case LVM_GETCOLUMN:
      return getColumn(hwnd, wParam, info);
    case LVM_SETCOLUMN:
      return setColumn(hwnd, wParam, info);
    case LVM_GETCOLUMNWIDTH:
      return wParam < data.columns.size() ? data.columns[wParam].width : 0;
    case LVM_SETCOLUMNWIDTH:
      if (wParam >= data.columns.size()) return FALSE;
      // The width is the signed low word of lParam; the high word is ignored.
      data.columns[wParam].width = static_cast<int>(static_cast<short>(LOWORD(lParam)));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      DWORD old = data.exStyle;
      // A zero wParam means that all style bits are replaced. Otherwise bits outside the mask
      // survive: old 0x21 with mask 0x20 and value 0 leaves 0x01. The caller gets the old style
      // back.
      DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
      data.exStyle = (old & ~mask) | (static_cast<DWORD>(lParam) & mask);
      return static_cast<LRESULT>(old);
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      return static_cast<LRESULT>(data.exStyle);
    case LVM_SETTEXTCOLOR:
      data.textColor = static_cast<COLORREF>(lParam);
      return TRUE;
  }
  *handled = false;
  return 0;
}

// Runs on button down. A click that hits no row gives -1, which makes userSelectRow clear the
// selection but leave the focused row alone.
void click(HWND hwnd, LPARAM lParam) {
  SetFocus(hwnd);
  LVHITTESTINFO hit;
  hit.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  int row = static_cast<int>(SendMessage(hwnd, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  userSelectRow(hwnd, row);
}

// Runs on button up and tests the release point afresh, so the row reported with NM_CLICK can
// differ from the one that the press selected. It is -1 when the release hits no row.
void clicked(HWND hwnd, LPARAM lParam) {
  NMLISTVIEW notify;
  notify.ptAction = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  LVHITTESTINFO hit;
  hit.pt = notify.ptAction;
  notify.iItem = static_cast<int>(SendMessage(hwnd, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  notifyParent(hwnd, notify.hdr, NM_CLICK);
}

void keyDown(HWND hwnd, WPARAM key) {
  ListViewData& data = listViewData(hwnd);
  int count = static_cast<int>(data.rows.size());
  // With no rows, VK_END would compute -1 and VK_HOME would name a row that does not exist.
  if (count == 0) return;
  // Starting from -1 searches from the first row. If no row is focused the answer is -1 too, and
  // both arrow keys then lead to row 0.
  int focused = static_cast<int>(SendMessage(hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
  int next = focused;
  switch (key) {
    case VK_DOWN:
      // Movement stops at the ends: with 5 rows and row 4 focused, Down gives min(5, 4) and stays
      // at 4.
      next = std::min(focused + 1, count - 1);
      break;
    case VK_UP:
      next = std::max(focused - 1, 0);
      break;
    case VK_HOME:
      next = 0;
      break;
    case VK_END:
      next = count - 1;
      break;
    default:
      return;
  }
  // Scrolling happens while the row count read above still holds. Selecting notifies the parent,
  // whose handlers can change the rows.
  SendMessage(hwnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(next), FALSE);
  userSelectRow(hwnd, next);
}

void notifyFocus(HWND hwnd, UINT code) {
  NMHDR header;
  // The highlight of selected rows depends on the focus unless LVS_SHOWSELALWAYS is set, so
  // gaining or losing it needs a repaint.
  InvalidateRect(hwnd, nullptr, TRUE);
  notifyParent(hwnd, header, code);
}

}  // namespace

LRESULT CALLBACK listViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  bool handled = true;
  LRESULT result = listViewRowMessage(hwnd, message, wParam, lParam, &handled);
  if (handled) return result;
  // The row handler has cleared the flag by now; it must be true again before the next handler is
  // asked.
  handled = true;
  result = columnMessage(hwnd, message, wParam, lParam, &handled);
  if (handled) return result;
  switch (message) {
    case WM_CREATE:
      listViewData(hwnd).header =
          CreateWindowEx(0, WC_HEADER, u"", WS_CHILD | WS_VISIBLE, 0, 0, hwnd->rect.right - hwnd->rect.left,
                         kHeaderHeight, hwnd, nullptr, hwnd->instance, nullptr);
      return 0;
    case LVM_GETHEADER:
      return reinterpret_cast<LRESULT>(listViewData(hwnd).header);
    case WM_LBUTTONDOWN:
      click(hwnd, lParam);
      return 0;
    case WM_LBUTTONUP:
      clicked(hwnd, lParam);
      return 0;
    case WM_KEYDOWN:
      keyDown(hwnd, wParam);
      return 0;
    case WM_GETDLGCODE:
      // Tells a dialog to leave arrow keys and characters to the list. Without it the dialog's own
      // navigation would take the arrows before keyDown sees them.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      notifyFocus(hwnd, NM_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      notifyFocus(hwnd, NM_KILLFOCUS);
      return 0;
    case WM_PAINT:
      paintListView(hwnd);
      return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// The header keeps no items of its own. Its count comes from the parent's columns, so the parent
// has to be a list view; without a parent the count is 0.
LRESULT CALLBACK headerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == HDM_GETITEMCOUNT) {
    HWND list = GetParent(hwnd);
    return list ? static_cast<LRESULT>(listViewData(list).columns.size()) : 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace ky::win
