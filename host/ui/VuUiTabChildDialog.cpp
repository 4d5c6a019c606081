/*
 * Creates a page's window inside a tab control and passes its OK and Cancel on to the main dialog.
 */
#include "host/ui/VuUiTabChildDialog.h"

#include "host/ui/VuUiTabMainDialog.h"

// The template is not known yet, so 0 stands in until CreatePage gets the real id.
CVuUiTabChildDialog::CVuUiTabChildDialog(CWnd* parent, HINSTANCE resources)
    : CVuUiDialog(0, parent), m_resources(resources) {}

CVuUiTabChildDialog::~CVuUiTabChildDialog() = default;

void CVuUiTabChildDialog::OnMainDialogOK() {}

void CVuUiTabChildDialog::OnMainDialogCancel() {}

BOOL CVuUiTabChildDialog::CreatePage(UINT templateId, CVuUiTabMainDialog* mainDialog, CWnd* tabCtrl) {
  m_mainDialog = mainDialog;
  HINSTANCE previous = AfxGetResourceHandle();
  if (m_resources) AfxSetResourceHandle(m_resources);
  BOOL created = Create(templateId, tabCtrl);
  // The resource handle is shared by the module's code, so it is put back whether or not the
  // creation worked.
  AfxSetResourceHandle(previous);
  return created;
}

void CVuUiTabChildDialog::OnOK() {
  // Sent as a button click, this runs the main dialog's own OnOK. The base OnOK is not called,
  // since it would end the page alone and hide it.
  if (m_mainDialog && m_mainDialog->GetSafeHwnd())
    m_mainDialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

void CVuUiTabChildDialog::OnCancel() {
  if (m_mainDialog && m_mainDialog->GetSafeHwnd())
    m_mainDialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

CKyUiTabChildDialog::CKyUiTabChildDialog(CWnd* parent, HINSTANCE resources) : CVuUiTabChildDialog(parent, resources) {}

CKyUiTabChildDialog::~CKyUiTabChildDialog() = default;
