/*
 * Holds the parts of the static, button, edit, rich edit and combo box wrappers that take more
 * than one inline message. Each Create supplies its window class and leaves the rest to
 * CWnd::Create. Calls with struct arguments fill a local and lend its address to SendMessage,
 * which returns only after the control is done with it.
 */
#include "host/win/AfxCtrls.h"
#include "host/win/AfxComboBox.h"
#include "host/win/AfxRichEdit.h"
#include "host/win/ModuleState.h"

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_STATIC, text, style, rect, parent, id);
}

BOOL CButton::Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_BUTTON, caption, style, rect, parent, id);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

// Returning TRUE marks the message as handled, with *result as its answer. The struct behind
// lParam belongs to the sender, so DrawItem must not keep the pointer.
BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, result);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  *result = TRUE;
  return TRUE;
}

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_EDIT, u"", style, rect, parent, id);
}

void CEdit::GetSel(int& start, int& end) const {
  DWORD from = 0, to = 0;
  // The control writes both positions as full 32-bit values here; its packed return value has only
  // 16 bits for each.
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  start = static_cast<int>(from), end = static_cast<int>(to);
}

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // Must come first: the rich edit window class has to exist before a window of it can be created.
  AfxInitRichEdit2();
  return CWnd::Create(RICHEDIT_CLASS, u"", style, rect, parent, id);
}

void CRichEditCtrl::SetSel(long start, long end) {
  // The casts are needed where long is wider than LONG, since braces refuse a narrowing
  // conversion.
  CHARRANGE range{static_cast<LONG>(start), static_cast<LONG>(end)};
  SetSel(range);
}

void CRichEditCtrl::GetSel(long& start, long& end) const {
  CHARRANGE range;
  GetSel(range);
  start = range.cpMin, end = range.cpMax;
}

int CRichEditCtrl::SetTextEx(LPCTSTR text, DWORD flags, UINT codepage) {
  SETTEXTEX how{flags, codepage};
  return static_cast<int>(SendMessage(EM_SETTEXTEX, reinterpret_cast<WPARAM>(&how), reinterpret_cast<LPARAM>(text)));
}

long CRichEditCtrl::GetTextLengthEx(DWORD flags, UINT codepage) const {
  GETTEXTLENGTHEX how{flags, codepage};
  return static_cast<long>(SendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&how)));
}

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_COMBOBOX, u"", style, rect, parent, id);
}

void CComboBox::GetLBText(int index, CString& text) const {
  int length = GetLBTextLen(index);
  // A bad index gives CB_ERR, which must not reach the buffer size below.
  if (length < 0) {
    text.Empty();
    return;
  }
  // One extra character takes the terminator, and ReleaseBuffer then drops it: for "abc" the
  // buffer is 4 long and the string ends up 3 long.
  GetLBText(index, text.GetBufferSetLength(length + 1));
  text.ReleaseBuffer(length);
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
// The default leaves the struct as the sender filled it.
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  } else if (message == WM_MEASUREITEM) {
    MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
  } else {
    return CWnd::OnChildNotify(message, wParam, lParam, result);
  }
  *result = TRUE;
  return TRUE;
}
