#pragma once

// What a list view (report mode) keeps per window: columns, rows with their sub-item texts,
// item data and states, the scroll position and the colors its last painting gave each row.

#include <string>
#include <vector>

#include "host/win/CommCtrl.h"
#include "host/win/Window.h"

namespace ky::win {

class ListViewData : public WindowData {
 public:
  struct Column {
    int format = LVCFMT_LEFT;
    int width = 60;
    std::u16string text;
  };
  struct Row {
    std::vector<std::u16string> texts;  // item text, then sub-items
    LPARAM param = 0;
    UINT state = 0;
    COLORREF paintedColor = CLR_NONE;
  };
  std::vector<Column> columns;
  std::vector<Row> rows;
  DWORD exStyle = 0;
  int top = 0;
  COLORREF textColor = CLR_DEFAULT;
  HWND header = nullptr;
};

inline constexpr int kHeaderHeight = 20;
inline constexpr int kRowHeight = 18;

ListViewData& listViewData(HWND hwnd);
int rowsPerPage(HWND hwnd);
RECT rowRect(HWND hwnd, int row, int code);

// Changes one row's state bits under `mask`, with LVN_ITEMCHANGING (which may refuse) and
// LVN_ITEMCHANGED as the platform sends them; answers whether it changed.
bool changeRowState(HWND hwnd, int row, UINT state, UINT mask);
// LVM_SETITEMSTATE: a single-selection list drops the old selection first, a focused row takes
// the focus from the old one first, then the row changes (row -1: every row).
void setRowState(HWND hwnd, int row, UINT state, UINT mask);
// A person selecting a row (click or arrow key): only that row is then selected and focused.
void userSelectRow(HWND hwnd, int row);

LRESULT listViewRowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool* handled);
void paintListView(HWND hwnd);

// Sends the custom-draw stages for one row as painting does and answers its text color.
COLORREF customDrawColor(HWND hwnd, int row, LRESULT prePaintAnswer, HDC dc, const RECT& rect);

}  // namespace ky::win
