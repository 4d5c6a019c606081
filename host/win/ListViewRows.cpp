/*
 * Answers the list view messages that concern rows: inserting, deleting, reading, writing,
 * searching, scrolling and hit testing. listViewRowMessage unpacks the parameters and hands most
 * of the work to a helper, which works on the rows in the window's ListViewData. State changes to
 * existing rows go through setRowState, so that the parent is notified and can refuse. Several
 * helpers call the parent while they work, and pointers or indexes obtained before such a call
 * must be checked or fetched again afterwards.
 */
#include <algorithm>

#include "host/win/ListViewData.h"
#include "host/win/WindowInternals.h"

namespace ky::win {
namespace {

// A negative int cast to WPARAM becomes a huge number, so the single upper comparison rejects it
// as well. The pointer holds only until rows are added or removed.
ListViewData::Row* rowAt(HWND hwnd, WPARAM index) {
  auto& rows = listViewData(hwnd).rows;
  return index < rows.size() ? &rows[index] : nullptr;
}

// Returns the number of characters copied without the terminator, and 0 when there is no usable
// buffer. A buffer of 4 receives at most 3 characters.
LRESULT copyOut(const std::u16string& text, LVITEM* item) {
  if (!item->pszText || item->cchTextMax <= 0) return 0;
  size_t count = std::min(text.size(), static_cast<size_t>(item->cchTextMax) - 1);
  std::copy_n(text.data(), count, item->pszText);
  item->pszText[count] = 0;
  return static_cast<LRESULT>(count);
}

void setText(ListViewData::Row& row, int subItem, LPCTSTR text) {
  if (subItem < 0) return;
  // Writing a sub-item beyond the current texts fills the gap with empty strings: setting sub-item
  // 3 on a row with one text grows it to four. A null text stores an empty string.
  if (row.texts.size() <= static_cast<size_t>(subItem)) row.texts.resize(static_cast<size_t>(subItem) + 1);
  row.texts[static_cast<size_t>(subItem)] = text ? text : u"";
}

LRESULT insertRow(HWND hwnd, const LVITEM* item) {
  ListViewData& data = listViewData(hwnd);
  // Positions outside the list are pulled to its ends: with 3 rows, 99 appends at 3 and -5 inserts
  // at 0. The caller learns the real position from the result.
  int index = std::clamp(item->iItem, 0, static_cast<int>(data.rows.size()));
  ListViewData::Row row;
  row.texts.resize(1);
  if (item->mask & LVIF_TEXT) setText(row, 0, item->pszText);
  if (item->mask & LVIF_PARAM) row.param = item->lParam;
  // The state of a new row is stored directly, without the notifications that changeRowState
  // sends.
  if (item->mask & LVIF_STATE) row.state = item->state & item->stateMask;
  data.rows.insert(data.rows.begin() + index, row);
  InvalidateRect(hwnd, nullptr, TRUE);
  NMLISTVIEW notify;
  notify.iItem = index;
  // Sent after the row is in place, so a handler can already read it.
  notifyParent(hwnd, notify.hdr, LVN_INSERTITEM);
  return index;
}

LRESULT deleteRow(HWND hwnd, WPARAM index) {
  if (!rowAt(hwnd, index)) return FALSE;
  NMLISTVIEW notify;
  notify.iItem = static_cast<int>(index);
  notify.lParam = rowAt(hwnd, index)->param;
  // The parent hears of the deletion while the row still exists and can use its param, for example
  // to release what it refers to.
  notifyParent(hwnd, notify.hdr, LVN_DELETEITEM);
  ListViewData& data = listViewData(hwnd);
  // The handler may have removed rows itself, so the index is tested again before erasing.
  if (index >= data.rows.size()) return FALSE;
  data.rows.erase(data.rows.begin() + static_cast<ptrdiff_t>(index));
  // Keeps the first visible row inside the shortened list. With top 4 and 4 rows left, top becomes
  // 3; an empty list gives 0.
  data.top = std::clamp(data.top, 0, std::max(0, static_cast<int>(data.rows.size()) - 1));
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

LRESULT deleteAll(HWND hwnd) {
  NMLISTVIEW notify;
  notifyParent(hwnd, notify.hdr, LVN_DELETEALLITEMS);
  ListViewData& data = listViewData(hwnd);
  data.rows.clear();
  data.top = 0;
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

LRESULT getItem(HWND hwnd, LVITEM* item) {
  ListViewData::Row* row = rowAt(hwnd, static_cast<WPARAM>(item->iItem));
  if (!row) return FALSE;
  if (item->mask & LVIF_TEXT) {
    // A negative sub-item is read as the item text, and one the row does not have as an empty
    // string.
    size_t sub = static_cast<size_t>(std::max(item->iSubItem, 0));
    copyOut(sub < row->texts.size() ? row->texts[sub] : std::u16string(), item);
  }
  if (item->mask & LVIF_PARAM) item->lParam = row->param;
  if (item->mask & LVIF_STATE) item->state = row->state & item->stateMask;
  return TRUE;
}

LRESULT setItem(HWND hwnd, const LVITEM* item) {
  ListViewData::Row* row = rowAt(hwnd, static_cast<WPARAM>(item->iItem));
  if (!row) return FALSE;
  if (item->mask & LVIF_TEXT) setText(*row, item->iSubItem, item->pszText);
  if (item->mask & LVIF_PARAM) row->param = item->lParam;
  InvalidateRect(hwnd, nullptr, TRUE);
  // State comes last because setRowState calls the parent, which may change the rows and leave the
  // row pointer dangling. Nothing uses that pointer after this.
  if (item->mask & LVIF_STATE) setRowState(hwnd, item->iItem, item->state, item->stateMask);
  return TRUE;
}

// The search begins after start, so -1 includes row 0. A row must have every wanted bit; with
// neither flag given, the very next row matches. Returns -1 when none is found.
LRESULT nextItem(HWND hwnd, int start, UINT flags) {
  const auto& rows = listViewData(hwnd).rows;
  UINT wanted = (flags & LVNI_SELECTED ? LVIS_SELECTED : 0u) | (flags & LVNI_FOCUSED ? LVIS_FOCUSED : 0u);
  for (int i = std::max(start + 1, 0); i < static_cast<int>(rows.size()); ++i)
    if ((rows[static_cast<size_t>(i)].state & wanted) == wanted) return i;
  return -1;
}

LRESULT ensureVisible(HWND hwnd, WPARAM index) {
  ListViewData& data = listViewData(hwnd);
  if (index >= data.rows.size()) return FALSE;
  int row = static_cast<int>(index);
  int page = rowsPerPage(hwnd);
  // Scrolls no further than needed. With top 0 and 5 rows per page, row 7 gives top 7 - 5 + 1 = 3,
  // placing it last on the page; a row already in view leaves top unchanged.
  if (row < data.top)
    data.top = row;
  else if (row >= data.top + page)
    data.top = row - page + 1;
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

LRESULT hitTest(HWND hwnd, LVHITTESTINFO* info) {
  const ListViewData& data = listViewData(hwnd);
  info->iItem = -1;
  info->flags = LVHT_NOWHERE;
  // Points over the header must be refused before the division, which would otherwise round small
  // negative offsets to 0 and hit the top row.
  if (info->pt.y < kHeaderHeight) return -1;
  // With top 3 and y 60, (60 - 20) / 18 is 2, so the row is 5.
  int row = data.top + (info->pt.y - kHeaderHeight) / kRowHeight;
  if (row >= static_cast<int>(data.rows.size())) return -1;
  // Without the full-row style only the first column counts as a hit.
  bool fullRow = (data.exStyle & LVS_EX_FULLROWSELECT) != 0;
  RECT bounds = rowRect(hwnd, row, fullRow ? LVIR_BOUNDS : LVIR_LABEL);
  if (info->pt.x < bounds.left || info->pt.x >= bounds.right) return -1;
  info->iItem = row;
  info->flags = LVHT_ONITEMLABEL;
  return row;
}

}  // namespace

// Expects *handled to be true on entry and clears it only for messages that it does not know,
// which lets listViewProc try the next handler.
LRESULT listViewRowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  ListViewData& data = listViewData(hwnd);
  auto* item = reinterpret_cast<LVITEM*>(lParam);
  switch (message) {
    case LVM_GETITEMCOUNT:
      return static_cast<LRESULT>(data.rows.size());
    case LVM_INSERTITEM:
      return insertRow(hwnd, item);
    case LVM_DELETEITEM:
      return deleteRow(hwnd, wParam);
    case LVM_DELETEALLITEMS:
      return deleteAll(hwnd);
    case LVM_GETITEM:
      return getItem(hwnd, item);
    case LVM_SETITEM:
      return setItem(hwnd, item);
    case LVM_SETITEMTEXT: {
      ListViewData::Row* row = rowAt(hwnd, wParam);
      if (!row) return FALSE;
      setText(*row, item->iSubItem, item->pszText);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETITEMTEXT: {
      ListViewData::Row* row = rowAt(hwnd, wParam);
      // A missing row or sub-item yields an empty string, so the caller's buffer is still
      // terminated.
      size_t sub = static_cast<size_t>(std::max(item->iSubItem, 0));
      return copyOut(row && sub < row->texts.size() ? row->texts[sub] : std::u16string(), item);
    }
    case LVM_SETITEMSTATE:
      // Going through INT_PTR keeps the sign, so that a wParam of -1 reaches setRowState as row
      // -1.
      setRowState(hwnd, static_cast<int>(static_cast<INT_PTR>(wParam)), item->state, item->stateMask);
      return TRUE;
    case LVM_GETITEMSTATE:
      return rowAt(hwnd, wParam) ? static_cast<LRESULT>(rowAt(hwnd, wParam)->state & static_cast<UINT>(lParam)) : 0;
    case LVM_GETNEXTITEM:
      return nextItem(hwnd, static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<UINT>(lParam));
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(data.rows.begin(), data.rows.end(),
                           [](const auto& r) { return (r.state & LVIS_SELECTED) != 0; });
    case LVM_ENSUREVISIBLE:
      return ensureVisible(hwnd, wParam);
    case LVM_GETITEMRECT: {
      if (!rowAt(hwnd, wParam)) return FALSE;
      // The rectangle is input as well as output: its left field names the part wanted and is read
      // before the result overwrites it.
      auto* rect = reinterpret_cast<RECT*>(lParam);
      *rect = rowRect(hwnd, static_cast<int>(wParam), rect->left);
      return TRUE;
    }
    case LVM_HITTEST:
      return hitTest(hwnd, reinterpret_cast<LVHITTESTINFO*>(lParam));
    case LVM_GETTOPINDEX:
      return data.top;
    case LVM_GETCOUNTPERPAGE:
      return rowsPerPage(hwnd);
  }
  *handled = false;
  return 0;
}

}  // namespace ky::win
