/*
 * Moves values between a dialog's controls and its members, in the direction m_bSaveAndValidate
 * gives: true reads the controls, false fills them. Each exchange function first calls
 * PrepareCtrl, directly or through PrepareEditCtrl, which remembers the control so that a later
 * Fail can send the user back to it.
 */
#include <cassert>

#include "host/win/AfxCtrls.h"
#include "host/win/CDialog.h"

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

HWND CDataExchange::PrepareCtrl(int id) {
  m_lastControl = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
  return m_lastControl;
}

HWND CDataExchange::PrepareEditCtrl(int id) { return PrepareCtrl(id); }

// Raises a flag and returns, so the calling code runs on. The range 0 to -1 selects the whole
// text, ready to be typed over.
void CDataExchange::Fail() {
  m_failed = TRUE;
  if (m_lastControl) {
    ::SetFocus(m_lastControl);
    ::SendMessage(m_lastControl, EM_SETSEL, 0, -1);
  }
}

// Binds the member to the template's control once; a missing control is our template's bug.
void AFXAPI DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  if (control.m_hWnd) return;
  HWND hwnd = dx->PrepareCtrl(id);
  assert(hwnd && "DDX_Control: the template has no control with this id");
  control.SubclassWindow(hwnd);
}

void AFXAPI DDX_Text(CDataExchange* dx, int id, CString& value) {
  HWND hwnd = dx->PrepareEditCtrl(id);
  if (!hwnd) return;
  if (dx->m_bSaveAndValidate)
    CWnd::FromHandle(hwnd)->GetWindowText(value);
  else
    ::SetWindowText(hwnd, value);
}

// An int and not a flag, so the third check state, 2, survives the round trip.
void AFXAPI DDX_Check(CDataExchange* dx, int id, int& value) {
  HWND hwnd = dx->PrepareCtrl(id);
  if (!hwnd) return;
  if (dx->m_bSaveAndValidate)
    value = static_cast<int>(::SendMessage(hwnd, BM_GETCHECK, 0, 0));
  else
    ::SendMessage(hwnd, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}
