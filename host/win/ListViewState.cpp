/*
 * Holds the row state rules and the row geometry that the list's message handling and painting
 * share. Every state change here ends in changeRowState, which asks the parent, stores the bits
 * and reports the change. As the parent may delete rows or destroy the window in its handlers,
 * loops go by index and test both on each turn.
 */
#include "host/win/ListViewData.h"
#include "host/win/WindowInternals.h"

namespace ky::win {

ListViewData& listViewData(HWND hwnd) { return windowData<ListViewData>(hwnd); }

bool changeRowState(HWND hwnd, int row, UINT state, UINT mask) {
  ListViewData& data = listViewData(hwnd);
  if (row < 0 || row >= static_cast<int>(data.rows.size())) return false;
  UINT old = data.rows[static_cast<size_t>(row)].state;
  UINT changed = (old & ~mask) | (state & mask);
  // A change without effect returns false and sends nothing, so repeating a selection does not
  // notify the parent twice.
  if (changed == old) return false;
  NMLISTVIEW notify;
  notify.iItem = row;
  notify.uNewState = changed;
  notify.uOldState = old;
  notify.uChanged = LVIF_STATE;
  notify.lParam = data.rows[static_cast<size_t>(row)].param;
  if (notifyParent(hwnd, notify.hdr, LVN_ITEMCHANGING)) return false;
  if (!liveWindow(hwnd) || row >= static_cast<int>(listViewData(hwnd).rows.size())) return false;
  listViewData(hwnd).rows[static_cast<size_t>(row)].state = changed;
  InvalidateRect(hwnd, nullptr, TRUE);
  notifyParent(hwnd, notify.hdr, LVN_ITEMCHANGED);
  return true;
}

namespace {

// A keep of -1 spares no row. A row whose change the parent refuses retains its bit.
void dropFromOthers(HWND hwnd, int keep, UINT bit) {
  for (int i = 0; liveWindow(hwnd) && i < static_cast<int>(listViewData(hwnd).rows.size()); ++i)
    if (i != keep && (listViewData(hwnd).rows[static_cast<size_t>(i)].state & bit)) changeRowState(hwnd, i, 0, bit);
}

}  // namespace

void setRowState(HWND hwnd, int row, UINT state, UINT mask) {
  if (row < 0) {
    for (int i = 0; liveWindow(hwnd) && i < static_cast<int>(listViewData(hwnd).rows.size()); ++i)
      changeRowState(hwnd, i, state, mask);
    return;
  }
  // Others are touched only when the bit is being turned on; clearing it affects just the given
  // row.
  if ((mask & state & LVIS_SELECTED) && (hwnd->style & LVS_SINGLESEL)) dropFromOthers(hwnd, row, LVIS_SELECTED);
  if (mask & state & LVIS_FOCUSED) dropFromOthers(hwnd, row, LVIS_FOCUSED);
  changeRowState(hwnd, row, state, mask);
}

void userSelectRow(HWND hwnd, int row) {
  dropFromOthers(hwnd, row, LVIS_SELECTED);
  // A click beside the rows ends here, with the selection cleared and the focus kept.
  if (row < 0) return;
  dropFromOthers(hwnd, row, LVIS_FOCUSED);
  changeRowState(hwnd, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

int rowsPerPage(HWND hwnd) {
  int height = hwnd->rect.bottom - hwnd->rect.top - kHeaderHeight;
  // At least 1, even for a tiny window: with 0, ensureVisible would set top to row + 1 and scroll
  // past the row. A height of 200 gives 180 / 18 = 10.
  return height > kRowHeight ? height / kRowHeight : 1;
}

RECT rowRect(HWND hwnd, int row, int code) {
  const ListViewData& data = listViewData(hwnd);
  int width = 0;
  for (const auto& column : data.columns) width += column.width;
  if (code == LVIR_LABEL && !data.columns.empty()) width = data.columns.front().width;
  // With top 3, row 5 starts at 20 + 2 * 18 = 56. Rows above the view get smaller or negative
  // values.
  int top = kHeaderHeight + (row - data.top) * kRowHeight;
  return RECT{0, top, width, top + kRowHeight};
}

}  // namespace ky::win
