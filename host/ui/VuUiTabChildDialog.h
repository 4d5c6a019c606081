#pragma once

// A page of a tabbed dialog: created from its template inside the main dialog's tab control,
// and told when the main dialog closes. OK and Cancel reaching a page (Enter, Escape, code) are
// the main dialog's: a page never ends on its own.

#include "host/ui/VuUiDialog.h"

class CVuUiTabMainDialog;

class CVuUiTabChildDialog : public CVuUiDialog {
 public:
  // `resources` is the module whose template the page is created from; null takes the current
  // resource handle at the time the page is added.
  explicit CVuUiTabChildDialog(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
  ~CVuUiTabChildDialog() override;

  CVuUiTabMainDialog* GetMainDialog() const { return m_mainDialog; }

  // The main dialog is closing with OK or Cancel; the page's window still exists.
  virtual void OnMainDialogOK();
  virtual void OnMainDialogCancel();

  // Creates the page's window from `templateId` as a child of `tabCtrl`.
  BOOL CreatePage(UINT templateId, CVuUiTabMainDialog* mainDialog, CWnd* tabCtrl);

  void OnOK() override;
  void OnCancel() override;

 private:
  HINSTANCE m_resources = nullptr;
  CVuUiTabMainDialog* m_mainDialog = nullptr;
};

class CKyUiTabChildDialog : public CVuUiTabChildDialog {
 public:
  explicit CKyUiTabChildDialog(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
  ~CKyUiTabChildDialog() override;
};
