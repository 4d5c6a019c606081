/*
 * Builds a tabbed dialog: GetTab finds or takes over the tab control, AddTab inserts a tab,
 * creates its page and attaches it, and closing tells the attached pages before the dialog ends.
 * Tabs can be added only once the dialog's window exists, because GetTab searches its child
 * windows. The dialog stores no page list of its own; it goes through the tab control's.
 */
#include "host/ui/VuUiTabMainDialog.h"

namespace {

bool isTabControl(HWND hwnd) {
  TCHAR name[64] = {};
  ::GetClassName(hwnd, name, 64);
  return CString(name).CompareNoCase(WC_TABCONTROL) == 0;
}

}  // namespace

CVuUiTabMainDialog::CVuUiTabMainDialog(UINT templateId, CWnd* parent, HINSTANCE resources)
    : CVuUiDialog(templateId, parent), m_resources(resources) {}

CVuUiTabMainDialog::~CVuUiTabMainDialog() = default;

BOOL CVuUiTabMainDialog::AddTab(int index, LPCTSTR caption, UINT templateId, CVuUiTabChildDialog* page) {
  CVuUiTab* tab = GetTab();
  if (!tab || !page || index < 0) return FALSE;
  if (tab->InsertItem(index, caption) < 0) return FALSE;
  // The tab is inserted first because AttachPage needs it to exist; if the page cannot be created,
  // the tab is taken out again so that no empty one remains.
  if (!page->CreatePage(templateId, this, tab)) {
    tab->DeleteItem(index);
    return FALSE;
  }
  // A selection must exist before AttachPage, which shows the page of the selected tab and hides
  // the others.
  if (tab->GetCurSel() < 0) tab->SetCurSel(0);
  tab->AttachPage(index, page);
  return TRUE;
}

BOOL CVuUiTabMainDialog::AddTab(int index, UINT captionStringId, UINT templateId, CVuUiTabChildDialog* page) {
  CString caption;
  caption.LoadString(captionStringId);
  return AddTab(index, caption, templateId, page);
}

CVuUiTab* CVuUiTabMainDialog::GetTab() {
  if (m_ownTab && m_ownTab->GetSafeHwnd()) return m_ownTab.get();
  if (!GetSafeHwnd()) return nullptr;
  for (HWND child = ::GetWindow(GetSafeHwnd(), GW_CHILD); child; child = ::GetNextWindow(child, GW_HWNDNEXT)) {
    if (!isTabControl(child)) continue;
    // A permanent object exists only where code has already bound one to the window. A bound
    // CVuUiTab is used as it is; a second object cannot be attached to the same window.
    if (auto* bound = dynamic_cast<CVuUiTab*>(CWnd::FromHandlePermanent(child))) return bound;
    m_ownTab = std::make_unique<CVuUiTab>();
    if (!m_ownTab->SubclassWindow(child)) return nullptr;
    return m_ownTab.get();
  }
  return nullptr;
}

INT_PTR CVuUiTabMainDialog::DoModal() {
  HINSTANCE previous = AfxGetResourceHandle();
  // The module's handle stays current while the dialog runs, so pages without a module of their
  // own, added meanwhile, load from it too.
  if (m_resources) AfxSetResourceHandle(m_resources);
  INT_PTR result = CVuUiDialog::DoModal();
  AfxSetResourceHandle(previous);
  return result;
}

void CVuUiTabMainDialog::OnOK() {
  // Pages are told before the base class ends the dialog; tab positions without a page are
  // skipped.
  if (CVuUiTab* tab = GetTab())
    for (int i = 0; i < tab->GetPageCount(); ++i)
      if (CVuUiTabChildDialog* page = tab->GetPage(i)) page->OnMainDialogOK();
  CVuUiDialog::OnOK();
}

void CVuUiTabMainDialog::OnCancel() {
  if (CVuUiTab* tab = GetTab())
    for (int i = 0; i < tab->GetPageCount(); ++i)
      if (CVuUiTabChildDialog* page = tab->GetPage(i)) page->OnMainDialogCancel();
  CVuUiDialog::OnCancel();
}

CKyUiTabMainDialog::CKyUiTabMainDialog(UINT templateId, CWnd* parent, HINSTANCE resources)
    : CVuUiTabMainDialog(templateId, parent, resources) {}

CKyUiTabMainDialog::~CKyUiTabMainDialog() = default;
