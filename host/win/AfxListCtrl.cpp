/*
 * Turns list view calls into LVM_ messages. The convenient overloads pack their arguments into an
 * LVITEM, LVCOLUMN or LVHITTESTINFO and pass it to the overload that sends the message, so the
 * sending is written once. The mask in a struct tells the control which fields to heed. Rows and
 * columns count from 0, and -1 stands for "none" or "before the first". The selection is walked
 * with a POSITION that encodes a row number and needs no memory of its own.
 */
#include "host/win/AfxListCtrl.h"

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_LISTVIEW, u"", style, rect, parent, id);
}

int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int subItem) {
  LVCOLUMN info;
  // A negative width or subItem means "not given": its mask bit stays off and the control ignores
  // the field. With both defaults the mask is just LVCF_FMT | LVCF_TEXT.
  info.mask = LVCF_FMT | LVCF_TEXT | (width >= 0 ? LVCF_WIDTH : 0u) | (subItem >= 0 ? LVCF_SUBITEM : 0u);
  info.fmt = format;
  info.cx = width;
  // LVCOLUMN uses one non-const pointer for both reading and writing text; an insert only reads
  // it.
  info.pszText = const_cast<LPTSTR>(heading);
  info.iSubItem = subItem;
  return InsertColumn(column, &info);
}

int CListCtrl::InsertColumn(int column, const LVCOLUMN* info) {
  return static_cast<int>(SendMessage(LVM_INSERTCOLUMN, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(info)));
}

BOOL CListCtrl::DeleteColumn(int column) {
  return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(column)));
}
BOOL CListCtrl::GetColumn(int column, LVCOLUMN* info) const {
  return static_cast<BOOL>(SendMessage(LVM_GETCOLUMN, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(info)));
}
BOOL CListCtrl::SetColumn(int column, const LVCOLUMN* info) {
  return static_cast<BOOL>(SendMessage(LVM_SETCOLUMN, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(info)));
}
int CListCtrl::GetColumnWidth(int column) const {
  return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)));
}
BOOL CListCtrl::SetColumnWidth(int column, int width) {
  // MAKELPARAM keeps the low 16 bits of the width, so -1 travels as 0xFFFF.
  return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0)));
}
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
  // The cast is unchecked. CHeaderCtrl adds just a message call to CWnd and no fields, and this
  // line relies on that.
  return static_cast<CHeaderCtrl*>(FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER))));
}

// LVIF_TEXT alone makes the control ignore the four zeros.
int CListCtrl::InsertItem(int item, LPCTSTR text) { return InsertItem(LVIF_TEXT, item, text, 0, 0, 0, 0); }

int CListCtrl::InsertItem(const LVITEM* item) {
  return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(item)));
}

// The control may place the row elsewhere when it sorts, so callers should use the returned index,
// not item.
int CListCtrl::InsertItem(UINT mask, int item, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM param) {
  LVITEM info;
  info.mask = mask;
  info.iItem = item;
  info.pszText = const_cast<LPTSTR>(text);
  info.state = state;
  info.stateMask = stateMask;
  info.iImage = image;
  info.lParam = param;
  return InsertItem(&info);
}

BOOL CListCtrl::DeleteItem(int item) {
  return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(item)));
}
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
int CListCtrl::GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
BOOL CListCtrl::GetItem(LVITEM* item) const {
  return static_cast<BOOL>(SendMessage(LVM_GETITEM, 0, reinterpret_cast<LPARAM>(item)));
}
BOOL CListCtrl::SetItem(const LVITEM* item) {
  return static_cast<BOOL>(SendMessage(LVM_SETITEM, 0, reinterpret_cast<LPARAM>(item)));
}

// The row goes in wParam, so the struct needs only the column and the text, and no mask.
BOOL CListCtrl::SetItemText(int item, int subItem, LPCTSTR text) {
  LVITEM info;
  info.iSubItem = subItem;
  info.pszText = const_cast<LPTSTR>(text);
  return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info)));
}

CString CListCtrl::GetItemText(int item, int subItem) const {
  // Room for 4095 characters and a terminator; longer text is cut. The returned length, not the
  // terminator, decides how much is copied.
  std::u16string buffer(4096, u'\0');
  int length = GetItemText(item, subItem, buffer.data(), static_cast<int>(buffer.size()));
  return CString(buffer.data(), length);
}

int CListCtrl::GetItemText(int item, int subItem, LPTSTR buffer, int size) const {
  LVITEM info;
  info.iSubItem = subItem;
  info.pszText = buffer;
  info.cchTextMax = size;
  return static_cast<int>(SendMessage(LVM_GETITEMTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info)));
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
  LVITEM info;
  // With only this bit set, the row's text, image and state are left alone.
  info.mask = LVIF_PARAM;
  info.iItem = item;
  info.lParam = static_cast<LPARAM>(data);
  return SetItem(&info);
}

DWORD_PTR CListCtrl::GetItemData(int item) const {
  LVITEM info;
  info.mask = LVIF_PARAM;
  info.iItem = item;
  // A failed read gives 0, which looks the same as a stored 0.
  return GetItem(&info) ? static_cast<DWORD_PTR>(info.lParam) : 0;
}

// Only the bits in mask change, each to its value in state: state 0 with mask LVIS_SELECTED
// deselects the row and keeps its focus.
BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
  LVITEM info;
  info.state = state;
  info.stateMask = mask;
  return SetItemState(item, &info);
}

BOOL CListCtrl::SetItemState(int item, LVITEM* info) {
  return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(info)));
}

UINT CListCtrl::GetItemState(int item, UINT mask) const {
  return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(item), mask));
}

// The search starts after item, so -1 includes row 0. The result is -1 when no row matches.
int CListCtrl::GetNextItem(int item, int flags) const {
  return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(item), flags));
}

// A position is the row number plus one, so that null means "no more".
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  // With no selected row this is -1, and the addition below makes it a null position.
  int row = GetNextItem(-1, LVNI_SELECTED);
  return reinterpret_cast<POSITION>(static_cast<intptr_t>(row + 1));
}

// Returns the row that position names and moves position on to the next selected one. With rows 2
// and 5 selected, the first position is 3; this returns 2 and stores 6, then returns 5 and stores
// null. The position must not be null on entry, or the result is -1 and the walk starts over.
int CListCtrl::GetNextSelectedItem(POSITION& position) const {
  int row = static_cast<int>(reinterpret_cast<intptr_t>(position)) - 1;
  // The next row is looked up before the caller sees this one. If the caller deletes row 2, the
  // old row 5 becomes 4 while position still names 5, so deleting needs a fresh position each
  // time.
  position = reinterpret_cast<POSITION>(static_cast<intptr_t>(GetNextItem(row, LVNI_SELECTED) + 1));
  return row;
}

UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
BOOL CListCtrl::EnsureVisible(int item, BOOL partialOK) {
  return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), partialOK));
}

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT code) const {
  // The rectangle works both ways: the control reads from left which part of the row is wanted (an
  // LVIR_ code), then overwrites all four sides.
  rect->left = static_cast<LONG>(code);
  return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect)));
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
  LVHITTESTINFO info;
  info.pt = point;
  int row = HitTest(&info);
  // The flags tell which part of the row was hit; callers that need only the row pass null.
  if (flags) *flags = info.flags;
  return row;
}

int CListCtrl::HitTest(LVHITTESTINFO* info) const {
  return static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}
int CListCtrl::GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
int CListCtrl::GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
DWORD CListCtrl::SetExtendedStyle(DWORD exStyle) {
  // A wParam of 0 means no mask, so the whole set is replaced. To add one style, combine it with
  // GetExtendedStyle() first.
  return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, exStyle));
}
DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
BOOL CListCtrl::SetTextColor(COLORREF color) {
  return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(color)));
}
