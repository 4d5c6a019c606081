/*
 * Creates dialogs from templates, modeless through Create or modal through DoModal, with
 * CreateFromTemplate doing the work for both. The message map leads WM_INITDIALOG to OnInitDialog,
 * which fills the controls through UpdateData. OnOK reads them back and OnCancel does not; both
 * finish in EndDialog, which ends the modal loop so that DoModal can destroy the window and return
 * m_nModalResult.
 */
#include "host/win/CDialog.h"

#include "host/win/Dialog.h"
#include "host/win/ModuleState.h"
#include "host/win/ResourceModule.h"

using namespace ky::win;

INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDHelp(templateId), m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::CDialog(LPCTSTR templateName, CWnd* parent) : m_lpszTemplateName(templateName), m_pParentWnd(parent) {
  // An integer id packed into the pointer is unpacked here; a real string leaves m_nIDTemplate at
  // 0.
  if (IS_INTRESOURCE(templateName)) m_nIDTemplate = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(templateName));
}

CDialog::~CDialog() = default;

const AFX_MSGMAP* CDialog::GetThisMessageMap() {
  static const AFX_MSGMAP map =
      messageMap<CDialog, CWnd>(onMessage(WM_INITDIALOG, &CDialog::HandleInitDialog), onCommand(IDOK, &CDialog::OnOK),
                                onCommand(IDCANCEL, &CDialog::OnCancel));
  return &map;
}

const AFX_MSGMAP* CDialog::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CDialog::CreateFromTemplate(CWnd* parent) {
  HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(m_nIDTemplate), RT_DIALOG);
  const DialogTemplate* tmpl = module ? findDialogTemplate(module, m_nIDTemplate) : nullptr;
  if (!tmpl) return FALSE;
  // The hook must be in place before creation so that the new window is tied to this object, and
  // it is cleared straight after so that no later window is.
  hookWindowCreate(this);
  HWND hwnd = CreateDialogIndirectParam(module, tmpl, parent ? parent->m_hWnd : nullptr, AfxDlgProc, 0);
  setCreationHook(nullptr, nullptr);
  // A window alone is not enough: this object must also have been attached to it.
  return hwnd != nullptr && m_hWnd == hwnd;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  m_nIDTemplate = templateId;
  // A help id set earlier is kept.
  if (!m_nIDHelp) m_nIDHelp = templateId;
  m_pParentWnd = parent;
  return CreateFromTemplate(parent);
}

BOOL CDialog::Create(LPCTSTR templateName, CWnd* parent) {
  if (!IS_INTRESOURCE(templateName)) return FALSE;
  return Create(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(templateName)), parent);
}

// The owner is disabled while the dialog runs and enabled again before the dialog goes, as the
// platform does, so that input cannot reach it meanwhile.
INT_PTR CDialog::DoModal() {
  // Uses the top-level window because disabling a mere child would leave the rest of the frame
  // open to input.
  CWnd* owner = m_pParentWnd ? m_pParentWnd->GetTopLevelParent() : AfxGetMainWnd();
  HWND ownerHwnd = owner ? owner->m_hWnd : nullptr;
  // An owner that was already disabled, say by an outer modal dialog, must stay disabled
  // afterwards.
  bool reenable = ownerHwnd && ::IsWindowEnabled(ownerHwnd);
  if (reenable) ::EnableWindow(ownerHwnd, FALSE);
  // Set before creation because OnInitDialog may already call EndDialog, which tests this flag.
  // The -1 below is what callers get when the template is not found.
  m_continueModal = TRUE;
  m_nModalResult = -1;
  if (CreateFromTemplate(owner) && ContinueModal()) {
    ShowWindow(SW_SHOW);
    RunModalLoop(0);
  }
  // The handle is tested here and again below because the window may be gone already.
  if (m_hWnd) ShowWindow(SW_HIDE);
  if (reenable) ::EnableWindow(ownerHwnd, TRUE);
  if (m_hWnd) DestroyWindow();
  return m_nModalResult;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog() { return UpdateData(FALSE); }

void CDialog::OnOK() {
  // Failed validation keeps the dialog open.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (CWnd::PreTranslateMessage(msg)) return TRUE;
  // Other messages return FALSE here and go on to normal dispatch.
  bool keyboard = msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST;
  bool mouse = msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST;
  if (!keyboard && !mouse) return FALSE;
  return IsDialogMessage(msg);
}

void CDialog::EndDialog(int result) {
  if (m_continueModal) EndModalLoop(result);
  ::EndDialog(m_hWnd, result);
}

// With a zero last argument, the one before it gives the direction: 0 for next, 1 for previous.
// GotoDlgCtrl passes TRUE to say that it holds a window handle instead.
void CDialog::NextDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0); }

void CDialog::GotoDlgCtrl(CWnd* control) {
  if (control) ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
}

void CDialog::SetDefID(UINT id) { ::SendMessage(m_hWnd, DM_SETDEFID, id, 0); }
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0)); }
