/*
 * Declares typed access to a list view and to the header window inside it. A caller inserts
 * columns first, then rows, and then fills the further columns with SetItemText, since InsertItem
 * sets the text of column 0. Neither class has fields, so the control holds the rows, texts and
 * selection.
 */
#pragma once

// MFC's wrappers of the list view (report mode) and of its header.

#include "host/win/AfxCtrls.h"
#include "host/win/CommCtrl.h"

class CHeaderCtrl : public CWnd {
 public:
  int GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
};

class CListCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // A width or subItem of -1 is left out of the request.
  int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
  int InsertColumn(int column, const LVCOLUMN* info);
  BOOL DeleteColumn(int column);
  BOOL GetColumn(int column, LVCOLUMN* info) const;
  BOOL SetColumn(int column, const LVCOLUMN* info);
  int GetColumnWidth(int column) const;
  BOOL SetColumnWidth(int column, int width);
  CHeaderCtrl* GetHeaderCtrl() const;

  int InsertItem(int item, LPCTSTR text);
  int InsertItem(const LVITEM* item);
  int InsertItem(UINT mask, int item, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM param);
  BOOL DeleteItem(int item);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  BOOL GetItem(LVITEM* item) const;
  BOOL SetItem(const LVITEM* item);
  BOOL SetItemText(int item, int subItem, LPCTSTR text);
  CString GetItemText(int item, int subItem) const;
  // Returns the number of characters copied; size counts the terminator too.
  int GetItemText(int item, int subItem, LPTSTR buffer, int size) const;
  // One value per row, kept for the caller; it moves with the row, so it identifies a row better
  // than its index does.
  BOOL SetItemData(int item, DWORD_PTR data);
  DWORD_PTR GetItemData(int item) const;
  BOOL SetItemState(int item, UINT state, UINT mask);
  BOOL SetItemState(int item, LVITEM* info);
  UINT GetItemState(int item, UINT mask) const;
  int GetNextItem(int item, int flags) const;
  // Start of a selection walk; pass the result to GetNextSelectedItem until it becomes null.
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& position) const;
  UINT GetSelectedCount() const;
  BOOL EnsureVisible(int item, BOOL partialOK);
  // The code is one of the LVIR_ values and selects the whole row, its icon or its label.
  BOOL GetItemRect(int item, LPRECT rect, UINT code) const;
  int HitTest(CPoint point, UINT* flags = nullptr) const;
  int HitTest(LVHITTESTINFO* info) const;
  int GetTopIndex() const;
  int GetCountPerPage() const;
  DWORD SetExtendedStyle(DWORD exStyle);
  DWORD GetExtendedStyle() const;
  BOOL SetTextColor(COLORREF color);
};
