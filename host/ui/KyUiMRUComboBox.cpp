/*
 * Keeps the index of the last selection that was not the "other" entry, so that backing out of
 * that entry can be undone. WindowProc records selections made by code and OnSelChange those made
 * by the user. Derived lists supply AddItems, which runs once the window is attached, and
 * ChooseOther.
 */
#include "host/ui/KyUiMRUComboBox.h"

CKyUiMRUComboBox::CKyUiMRUComboBox() = default;

CKyUiMRUComboBox::~CKyUiMRUComboBox() = default;

const AFX_MSGMAP* CKyUiMRUComboBox::GetThisMessageMap() {
  using namespace ky::win;
  static const AFX_MSGMAP map =
      messageMap<CKyUiMRUComboBox, CKyUiComboBox>(onControlReflectEx(CBN_SELCHANGE, &CKyUiMRUComboBox::OnSelChange));
  return &map;
}

const AFX_MSGMAP* CKyUiMRUComboBox::GetMessageMap() const { return GetThisMessageMap(); }

void CKyUiMRUComboBox::PreSubclassWindow() {
  CKyUiComboBox::PreSubclassWindow();
  AddItems();
}

LRESULT CKyUiMRUComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = CKyUiComboBox::WindowProc(message, wParam, lParam);
  // Setting the selection by message sends no CBN_SELCHANGE, so it is picked up here, after the
  // base class has applied it.
  if (message == CB_SETCURSEL || message == CB_RESETCONTENT) {
    int selection = GetCurSel();
    if (selection < 0 || GetItemData(selection) != kOtherItem) m_lastSelection = selection;
  }
  return result;
}

void CKyUiMRUComboBox::AddOtherItem() {
  if (!m_useOther) return;
  int index = AddString(_T("Other..."));
  if (index >= 0) SetItemData(index, kOtherItem);
}

BOOL CKyUiMRUComboBox::ChooseOther() { return FALSE; }

BOOL CKyUiMRUComboBox::OnSelChange() {
  int selection = GetCurSel();
  if (selection < 0 || GetItemData(selection) != kOtherItem) {
    m_lastSelection = selection;
    return FALSE;
  }
  if (ChooseOther()) {
    m_lastSelection = GetCurSel();
    // FALSE lets the notification go on to the parent; TRUE below stops it.
    return FALSE;
  }
  SetCurSel(m_lastSelection);
  return TRUE;
}
