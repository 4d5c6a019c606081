/*
 * Declares typed access to tab controls and tool tips, whose tabs and tools live in the windows
 * themselves.
 */
#pragma once

// MFC's wrappers of the tab control and of tool tips.

#include "host/win/AfxCtrls.h"
#include "host/win/CommCtrl.h"

class CTabCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  LONG InsertItem(int item, LPCTSTR text);
  LONG InsertItem(int item, TCITEM* info);
  BOOL GetItem(int item, TCITEM* info) const;
  BOOL SetItem(int item, TCITEM* info);
  BOOL DeleteItem(int item);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  int GetCurSel() const;
  int SetCurSel(int item);
  BOOL GetItemRect(int item, LPRECT rect) const;
  int HitTest(TCHITTESTINFO* info) const;
  // Converts rect in place between the window size and the page area.
  void AdjustRect(BOOL larger, LPRECT rect);
};

class CToolTipCtrl : public CWnd {
 public:
  // Create the tip before adding tools; WS_POPUP is added to style.
  BOOL Create(CWnd* parent, DWORD style = 0);
  // The defaults make the whole of wnd one tool. Several areas in one window each need their own
  // non-zero id and rect.
  BOOL AddTool(CWnd* wnd, LPCTSTR text, LPCRECT rect = nullptr, UINT_PTR id = 0);
  BOOL AddTool(CWnd* wnd, UINT textId, LPCRECT rect = nullptr, UINT_PTR id = 0);
  void DelTool(CWnd* wnd, UINT_PTR id = 0);
  // Takes the same wnd and id as AddTool, or the tool is not found.
  void UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR id = 0);
  void UpdateTipText(UINT textId, CWnd* wnd, UINT_PTR id = 0);
  void GetText(CString& text, CWnd* wnd, UINT_PTR id = 0) const;
  int SetMaxTipWidth(int width);
  int GetMaxTipWidth() const;
  int GetToolCount() const;
  void Activate(BOOL activate);
  void RelayEvent(LPMSG msg);
};
