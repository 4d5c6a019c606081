/*
 * Implements a tab control as a window procedure over per-window data: the list of tabs and the
 * selected index. Clicks and arrow keys go through userSelect, which asks and tells the parent,
 * while TCM_SETCURSEL changes the selection without notifying. Positions are not stored: itemRect
 * works them out from the text widths for painting, hit testing and TCM_GETITEMRECT alike, so a
 * tab is clicked where it is drawn.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "host/win/CommCtrl.h"
#include "host/win/Dc.h"
#include "host/win/MessageQueue.h"
#include "host/win/WindowInternals.h"

namespace ky::win {
namespace {

// The bottom edge of the tabs, where paint starts the body frame and from which adjustRect derives
// the top margin.
constexpr int kTabHeight = 22;

class TabData : public WindowData {
 public:
  struct Item {
    std::u16string text;
    LPARAM param = 0;
  };
  std::vector<Item> items;
  // Index into items, or -1 when no tab is selected.
  int selection = -1;
};

TabData& tabData(HWND hwnd) { return windowData<TabData>(hwnd); }

// The index must be valid, as it is not checked here. Each tab is its text plus 16 wide and starts
// where the one before ends: a first tab "Will" of width 19 spans 2 to 37, and the second starts
// at 37.
RECT itemRect(HWND hwnd, int index) {
  int left = 2;
  const auto& items = tabData(hwnd).items;
  for (int i = 0; i < index; ++i) left += textWidth(items[static_cast<size_t>(i)].text) + 16;
  return RECT{left, 2, left + textWidth(items[static_cast<size_t>(index)].text) + 16, kTabHeight};
}

int hitTest(HWND hwnd, POINT at) {
  for (int i = 0; i < static_cast<int>(tabData(hwnd).items.size()); ++i) {
    RECT r = itemRect(hwnd, i);
    if (PtInRect(&r, at)) return i;
  }
  // userSelect ignores -1, so a click beside the tabs does nothing.
  return -1;
}

// A person's choice: TCN_SELCHANGING may refuse it, TCN_SELCHANGE follows the change.
void userSelect(HWND hwnd, int index) {
  if (index < 0 || index == tabData(hwnd).selection) return;
  NMHDR header;
  if (notifyParent(hwnd, header, TCN_SELCHANGING)) return;
  // The parent's handler may have destroyed this window during the notification, so it is checked
  // before its data is touched, and the data is looked up afresh.
  if (!liveWindow(hwnd)) return;
  tabData(hwnd).selection = index;
  InvalidateRect(hwnd, nullptr, TRUE);
  notifyParent(hwnd, header, TCN_SELCHANGE);
}

LRESULT insertItem(HWND hwnd, WPARAM index, const TCITEM* info) {
  TabData& data = tabData(hwnd);
  TabData::Item item;
  if ((info->mask & TCIF_TEXT) && info->pszText) item.text = info->pszText;
  if (info->mask & TCIF_PARAM) item.param = info->lParam;
  // An index past the end appends, and the place actually used is the result.
  size_t at = std::min(static_cast<size_t>(index), data.items.size());
  data.items.insert(data.items.begin() + static_cast<ptrdiff_t>(at), item);
  // The first tab becomes selected without a notification. A tab inserted at or before the
  // selected one pushes it along, so the same tab stays selected: with selection 1, an insert at 0
  // makes it 2.
  if (data.selection < 0)
    data.selection = 0;
  else if (static_cast<int>(at) <= data.selection && data.items.size() > 1)
    ++data.selection;
  InvalidateRect(hwnd, nullptr, TRUE);
  return static_cast<LRESULT>(at);
}

LRESULT getItem(HWND hwnd, WPARAM index, TCITEM* info) {
  const TabData& data = tabData(hwnd);
  if (index >= data.items.size()) return FALSE;
  const auto& item = data.items[index];
  if ((info->mask & TCIF_TEXT) && info->pszText && info->cchTextMax > 0) {
    // cchTextMax includes the terminator, so a buffer of 5 receives at most 4 characters and a
    // zero.
    size_t count = std::min(item.text.size(), static_cast<size_t>(info->cchTextMax) - 1);
    std::copy_n(item.text.data(), count, info->pszText);
    info->pszText[count] = 0;
  }
  if (info->mask & TCIF_PARAM) info->lParam = item.param;
  return TRUE;
}

// Turns the control's rectangle into the page area inside it, or back again when larger is set. 0,
// 0, 200, 100 shrinks to left 4, top 24, right 196, bottom 96.
void adjustRect(BOOL larger, RECT* rect) {
  int d = larger ? -1 : 1;
  rect->top += d * (kTabHeight + 2);
  rect->left += d * 4;
  rect->right -= d * 4;
  rect->bottom -= d * 4;
}

void paint(HWND hwnd) {
  const TabData& data = tabData(hwnd);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  FillRect(dc, &ps.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
  RECT body = ps.rcPaint;
  body.top = kTabHeight;
  FrameRect(dc, &body, GetSysColorBrush(COLOR_BTNSHADOW));
  // Keeps the text from painting its own background over the fill of the tab.
  SetBkMode(dc, TRANSPARENT);
  for (int i = 0; i < static_cast<int>(data.items.size()); ++i) {
    RECT r = itemRect(hwnd, i);
    FillRect(dc, &r, GetSysColorBrush(i == data.selection ? COLOR_WINDOW : COLOR_BTNFACE));
    FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawText(dc, data.items[static_cast<size_t>(i)].text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT CALLBACK tabControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TabData& data = tabData(hwnd);
  switch (message) {
    case TCM_INSERTITEM:
      return insertItem(hwnd, wParam, reinterpret_cast<const TCITEM*>(lParam));
    case TCM_GETITEM:
      return getItem(hwnd, wParam, reinterpret_cast<TCITEM*>(lParam));
    case TCM_SETITEM: {
      if (wParam >= data.items.size()) return FALSE;
      auto* info = reinterpret_cast<const TCITEM*>(lParam);
      if ((info->mask & TCIF_TEXT) && info->pszText) data.items[wParam].text = info->pszText;
      if (info->mask & TCIF_PARAM) data.items[wParam].param = info->lParam;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case TCM_DELETEITEM:
      if (wParam >= data.items.size()) return FALSE;
      data.items.erase(data.items.begin() + static_cast<ptrdiff_t>(wParam));
      // Keeps the index within the list: deleting the last of three tabs while it is selected
      // moves the selection from 2 to 1, and deleting the only tab makes it -1.
      if (data.selection >= static_cast<int>(data.items.size()))
        data.selection = static_cast<int>(data.items.size()) - 1;
      return TRUE;
    case TCM_DELETEALLITEMS:
      data.items.clear();
      data.selection = -1;
      return TRUE;
    case TCM_GETITEMCOUNT:
      return static_cast<LRESULT>(data.items.size());
    case TCM_GETCURSEL:
      return data.selection;
    case TCM_SETCURSEL: {
      // The result is the former selection, which is also -1 if there was none. An index out of
      // range changes nothing.
      int old = data.selection;
      if (wParam >= data.items.size()) return -1;
      data.selection = static_cast<int>(wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case TCM_GETITEMRECT:
      if (wParam >= data.items.size()) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = itemRect(hwnd, static_cast<int>(wParam));
      return TRUE;
    case TCM_HITTEST:
      return hitTest(hwnd, reinterpret_cast<TCHITTESTINFO*>(lParam)->pt);
    case TCM_ADJUSTRECT:
      adjustRect(static_cast<BOOL>(wParam), reinterpret_cast<RECT*>(lParam));
      return 0;
    case WM_LBUTTONDOWN:
      userSelect(hwnd, hitTest(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
      return 0;
    case WM_KEYDOWN:
      // On the first tab this passes -1, which userSelect drops. The right end has to be tested
      // here, because userSelect has no upper limit.
      if (wParam == VK_LEFT) userSelect(hwnd, data.selection - 1);
      if (wParam == VK_RIGHT && data.selection + 1 < static_cast<int>(data.items.size()))
        userSelect(hwnd, data.selection + 1);
      return 0;
    case WM_GETDLGCODE:
      // Asks the dialog to leave arrow keys and characters to this control; otherwise its keyboard
      // navigation would take the arrows before WM_KEYDOWN arrives.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_PAINT:
      paint(hwnd);
      return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace ky::win
