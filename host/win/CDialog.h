#pragma once

// MFC's dialog: a window made from a dialog template of the resource module, run modally by
// DoModal (a nested message loop, see ModalLoop.cpp) or created modeless by Create (the tabs of
// a tabbed dialog). DoDataExchange binds members to the template's controls with DDX_Control.

#include "host/win/CWnd.h"

class CDialog;

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate);

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;

  // The control with the id, remembered so that Fail() can give it the focus.
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id);
  // Ends the exchange as failed: the last prepared control gets the focus.
  void Fail();
  BOOL failed() const { return m_failed; }

 private:
  HWND m_lastControl = nullptr;
  BOOL m_failed = FALSE;
};

void AFXAPI DDX_Control(CDataExchange* dx, int id, CWnd& control);
void AFXAPI DDX_Text(CDataExchange* dx, int id, CString& value);
void AFXAPI DDX_Check(CDataExchange* dx, int id, int& value);

class CDialog : public CWnd {
 public:
  CDialog();
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  explicit CDialog(LPCTSTR templateName, CWnd* parent = nullptr);
  ~CDialog() override;

  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;

  virtual INT_PTR DoModal();
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  BOOL Create(LPCTSTR templateName, CWnd* parent = nullptr);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  BOOL PreTranslateMessage(MSG* msg) override;

  void EndDialog(int result);
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* control);
  void SetDefID(UINT id);
  DWORD GetDefID() const;

  LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

  UINT m_nIDHelp = 0;
  UINT m_nIDTemplate = 0;
  LPCTSTR m_lpszTemplateName = nullptr;
  CWnd* m_pParentWnd = nullptr;

 protected:
  // Finds the template in the resource chain and creates the window and its controls; WM_INITDIALOG
  // reaches OnInitDialog before this returns.
  BOOL CreateFromTemplate(CWnd* parent);
};

INT_PTR CALLBACK AfxDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
