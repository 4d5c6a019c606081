/*
 * A list view is painted as a background, a header and the rows in view, with the parent asked for
 * colors through NM_CUSTOMDRAW. The parent's answer to the first stage decides whether it is asked
 * again for each row. These notifications run the parent's code, which may change the rows or
 * destroy the window, so the row loop checks both again before it touches a row. The text color
 * each row received is kept in paintedColor.
 */
#include <algorithm>

#include "host/win/Dc.h"
#include "host/win/ListViewData.h"
#include "host/win/WindowInternals.h"

namespace ky::win {
namespace {

struct RowColors {
  COLORREF text;
  COLORREF background;
};

RowColors defaultColors(HWND hwnd, const ListViewData::Row& row) {
  const ListViewData& data = listViewData(hwnd);
  // A selected row in a list without the focus looks like any other row unless LVS_SHOWSELALWAYS
  // is set.
  bool highlighted = (row.state & LVIS_SELECTED) && (GetFocus() == hwnd || (hwnd->style & LVS_SHOWSELALWAYS));
  if (highlighted) return {GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_HIGHLIGHT)};
  COLORREF text = data.textColor == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : data.textColor;
  return {text, GetSysColor(COLOR_WINDOW)};
}

LRESULT prePaint(HWND hwnd, HDC dc, const RECT& client) {
  NMLVCUSTOMDRAW draw;
  draw.nmcd.dwDrawStage = CDDS_PREPAINT;
  draw.nmcd.hdc = dc;
  draw.nmcd.rc = client;
  return notifyParent(hwnd, draw.nmcd.hdr, NM_CUSTOMDRAW);
}

void drawRow(HWND hwnd, HDC dc, int index, COLORREF text, COLORREF background) {
  const ListViewData& data = listViewData(hwnd);
  const ListViewData::Row& row = data.rows[static_cast<size_t>(index)];
  RECT bounds = rowRect(hwnd, index, LVIR_BOUNDS);
  HBRUSH__ fill{background, true};
  FillRect(dc, &bounds, &fill);
  SetTextColor(dc, text);
  SetBkMode(dc, TRANSPARENT);
  int left = 0;
  for (size_t column = 0; column < data.columns.size(); ++column) {
    // Columns are laid side by side with 4 units of margin before the text: with widths 60 and 100
    // the second cell runs from 64 to 160.
    RECT cell{left + 4, bounds.top, left + data.columns[column].width, bounds.bottom};
    // A row may hold fewer texts than there are columns; the missing ones are drawn empty.
    const std::u16string& cellText = column < row.texts.size() ? row.texts[column] : std::u16string();
    DrawText(dc, cellText.c_str(), -1, &cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    left += data.columns[column].width;
  }
}

void drawHeader(HWND hwnd, HDC dc) {
  const ListViewData& data = listViewData(hwnd);
  int left = 0;
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  SetBkMode(dc, TRANSPARENT);
  for (const auto& column : data.columns) {
    // Widths add up as in drawRow, and the text gets the same margin, which keeps captions above
    // their cells.
    RECT cell{left, 0, left + column.width, kHeaderHeight};
    FillRect(dc, &cell, GetSysColorBrush(COLOR_BTNFACE));
    FrameRect(dc, &cell, GetSysColorBrush(COLOR_BTNSHADOW));
    cell.left += 4;
    DrawText(dc, column.text.c_str(), -1, &cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    left += column.width;
  }
}

}  // namespace

COLORREF customDrawColor(HWND hwnd, int index, LRESULT prePaintAnswer, HDC dc, const RECT& rect) {
  // The index must be that of an existing row. The reference is not used after notifyParent below,
  // because the parent may change the rows.
  const ListViewData::Row& row = listViewData(hwnd).rows[static_cast<size_t>(index)];
  RowColors colors = defaultColors(hwnd, row);
  if (!(prePaintAnswer & CDRF_NOTIFYITEMDRAW)) return colors.text;
  NMLVCUSTOMDRAW draw;
  draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
  draw.nmcd.hdc = dc;
  draw.nmcd.rc = rect;
  draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(index);
  draw.nmcd.uItemState =
      (row.state & LVIS_SELECTED ? CDIS_SELECTED : 0u) | (row.state & LVIS_FOCUSED ? CDIS_FOCUS : 0u);
  draw.nmcd.lItemlParam = row.param;
  // The default colors go in, so a parent that sets nothing leaves the default text color to be
  // read back. Only clrText is taken from the answer.
  draw.clrText = colors.text;
  draw.clrTextBk = colors.background;
  notifyParent(hwnd, draw.nmcd.hdr, NM_CUSTOMDRAW);
  return draw.clrText;
}

// The rows in view are drawn with the colors that custom draw gives them; what each got is kept
// for those who look at the list afterwards.
void paintListView(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  FillRect(dc, &ps.rcPaint, GetSysColorBrush(COLOR_WINDOW));
  LRESULT answer = prePaint(hwnd, dc, ps.rcPaint);
  drawHeader(hwnd, dc);
  ListViewData& data = listViewData(hwnd);
  // With 50 rows, top at 10 and 8 to a page, the loop ends before 18; with 12 rows it ends before
  // 12.
  int last = std::min(static_cast<int>(data.rows.size()), data.top + rowsPerPage(hwnd));
  for (int i = data.top; liveWindow(hwnd) && i < last && i < static_cast<int>(listViewData(hwnd).rows.size()); ++i) {
    COLORREF text = customDrawColor(hwnd, i, answer, dc, rowRect(hwnd, i, LVIR_BOUNDS));
    // The parent has just been notified, so the row is looked up afresh, and the painting of rows
    // stops if it or the window is gone.
    if (!liveWindow(hwnd) || i >= static_cast<int>(listViewData(hwnd).rows.size())) break;
    ListViewData::Row& row = listViewData(hwnd).rows[static_cast<size_t>(i)];
    // Worked out again because the parent may have changed the selection or the focus during the
    // notification.
    RowColors colors = defaultColors(hwnd, row);
    // The parent's color is kept even where it is not drawn: if it answers red for a highlighted
    // row, red is stored while the text appears in the highlight text color.
    row.paintedColor = text;
    drawRow(hwnd, dc, i,
            (row.state & LVIS_SELECTED) && colors.background != GetSysColor(COLOR_WINDOW) ? colors.text : text,
            colors.background);
  }
  // The frame comes last so that the row and header fills do not cover it.
  FrameRect(dc, &ps.rcPaint, GetSysColorBrush(COLOR_BTNSHADOW));
  EndPaint(hwnd, &ps);
}

}  // namespace ky::win
