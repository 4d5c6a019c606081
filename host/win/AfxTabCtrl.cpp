/*
 * Sends TCM_ messages for tab controls and TTM_ messages for tool tips. The tab calls are thin,
 * with one overload that builds the TCITEM from plain text. The tool tip calls share toolInfo,
 * which builds the TOOLINFO that identifies a tool by window and id. A tool is therefore found
 * again only when the same pair is passed that AddTool was given.
 */
#include "host/win/AfxTabCtrl.h"

#include "host/win/ModuleState.h"

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_TABCONTROL, u"", style, rect, parent, id);
}

LONG CTabCtrl::InsertItem(int item, LPCTSTR text) {
  TCITEM info;
  info.mask = TCIF_TEXT;
  info.pszText = const_cast<LPTSTR>(text);
  return InsertItem(item, &info);
}

LONG CTabCtrl::InsertItem(int item, TCITEM* info) {
  return static_cast<LONG>(SendMessage(TCM_INSERTITEM, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(info)));
}

BOOL CTabCtrl::GetItem(int item, TCITEM* info) const {
  return static_cast<BOOL>(SendMessage(TCM_GETITEM, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(info)));
}

BOOL CTabCtrl::SetItem(int item, TCITEM* info) {
  return static_cast<BOOL>(SendMessage(TCM_SETITEM, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(info)));
}

BOOL CTabCtrl::DeleteItem(int item) {
  return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(item)));
}
BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
int CTabCtrl::GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
int CTabCtrl::GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
// TCM_SETCURSEL answers with the index selected before, or -1 if there was none.
int CTabCtrl::SetCurSel(int item) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(item))); }

BOOL CTabCtrl::GetItemRect(int item, LPRECT rect) const {
  return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect)));
}

int CTabCtrl::HitTest(TCHITTESTINFO* info) const {
  return static_cast<int>(SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}

// With larger TRUE, rect is a display area and becomes the window size that encloses it; with
// FALSE, a window rectangle shrinks to the area left for the page. The result replaces the input.
void CTabCtrl::AdjustRect(BOOL larger, LPRECT rect) {
  SendMessage(TCM_ADJUSTRECT, larger, reinterpret_cast<LPARAM>(rect));
}

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  // A tip is a popup, not a child, so it can extend past its parent's edges. The empty rectangle
  // will do because the control places and sizes itself when it shows a tip.
  return CreateEx(0, TOOLTIPS_CLASS, u"", WS_POPUP | style, RECT{}, parent, 0);
}

namespace {

// Builds the key and text of a tool. With id 0 the tool is the whole window: the handle serves as
// uId, and TTF_IDISHWND says so. Any other id names an area within wnd, as with id 7, which gives
// uId 7 and no flag.
TOOLINFO toolInfo(CWnd* wnd, UINT_PTR id, LPCTSTR text) {
  TOOLINFO info;
  info.hwnd = wnd ? wnd->m_hWnd : nullptr;
  info.uId = id ? id : reinterpret_cast<UINT_PTR>(info.hwnd);
  info.uFlags = id ? 0 : TTF_IDISHWND;
  info.lpszText = const_cast<LPTSTR>(text);
  // Lets the control load the text itself when lpszText is a string id made by MAKEINTRESOURCE.
  info.hinst = AfxGetResourceHandle();
  return info;
}

}  // namespace

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCTSTR text, LPCRECT rect, UINT_PTR id) {
  TOOLINFO info = toolInfo(wnd, id, text);
  // The area, in client coordinates of wnd, matters for a tool with its own id; a whole-window
  // tool needs none.
  if (rect) info.rect = *rect;
  return static_cast<BOOL>(SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info)));
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, UINT textId, LPCRECT rect, UINT_PTR id) {
  // The id travels in the pointer argument, so this calls the text overload and not itself.
  return AddTool(wnd, MAKEINTRESOURCE(textId), rect, id);
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR id) {
  // Window and id are enough to find the tool, so no text is passed.
  TOOLINFO info = toolInfo(wnd, id, nullptr);
  SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR id) {
  TOOLINFO info = toolInfo(wnd, id, text);
  SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(UINT textId, CWnd* wnd, UINT_PTR id) {
  UpdateTipText(MAKEINTRESOURCE(textId), wnd, id);
}

void CToolTipCtrl::GetText(CString& text, CWnd* wnd, UINT_PTR id) const {
  std::u16string buffer(8192, u'\0');
  // Here lpszText is an output: the control writes the tip into the buffer, with wParam as its
  // capacity.
  TOOLINFO info = toolInfo(wnd, id, buffer.data());
  int length = static_cast<int>(SendMessage(TTM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(&info)));
  // The message's result is taken as the text length, so the unused rest of the 8192 characters is
  // left out.
  text = CString(buffer.data(), length);
}

int CToolTipCtrl::SetMaxTipWidth(int width) { return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, width)); }
int CToolTipCtrl::GetMaxTipWidth() const { return static_cast<int>(SendMessage(TTM_GETMAXTIPWIDTH)); }
int CToolTipCtrl::GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
void CToolTipCtrl::Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, activate); }
void CToolTipCtrl::RelayEvent(LPMSG) {}
