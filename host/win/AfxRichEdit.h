#pragma once

// MFC's wrapper of the rich edit control. A rich edit notifies EN_CHANGE only when its event
// mask holds ENM_CHANGE (SetEventMask), as on the real platform.

#include "host/win/AfxCtrls.h"

class CRichEditCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetSel(long start, long end);
  void SetSel(CHARRANGE& range) { SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range)); }
  void GetSel(long& start, long& end) const;
  void GetSel(CHARRANGE& range) const { SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range)); }
  void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE) {
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text));
  }
  // Text set from SETTEXTEX flags: ST_SELECTION replaces the selection only.
  int SetTextEx(LPCTSTR text, DWORD flags = ST_DEFAULT, UINT codepage = CP_UNICODE);
  long GetTextLength() const { return static_cast<long>(SendMessage(WM_GETTEXTLENGTH)); }
  long GetTextLengthEx(DWORD flags = GTL_DEFAULT, UINT codepage = CP_UNICODE) const;
  BOOL SetReadOnly(BOOL readOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly)); }
  COLORREF SetBackgroundColor(BOOL useSystemColor, COLORREF color) {
    return static_cast<COLORREF>(SendMessage(EM_SETBKGNDCOLOR, useSystemColor, static_cast<LPARAM>(color)));
  }
  DWORD SetEventMask(DWORD mask) { return static_cast<DWORD>(SendMessage(EM_SETEVENTMASK, 0, mask)); }
  DWORD GetEventMask() const { return static_cast<DWORD>(SendMessage(EM_GETEVENTMASK)); }
  void LimitText(long max = 0) { SendMessage(EM_EXLIMITTEXT, 0, max); }
  long GetLimitText() const { return static_cast<long>(SendMessage(EM_GETLIMITTEXT)); }
  BOOL GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
  void SetModify(BOOL modified = TRUE) { SendMessage(EM_SETMODIFY, modified); }
  void HideSelection(BOOL, BOOL) {}
};
