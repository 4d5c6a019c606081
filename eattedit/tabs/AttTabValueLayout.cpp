#include "eattedit/etlib/Utility/Utility.h"
#include "eattedit/records/AttRcd.h"
#include "eattedit/session/EAttEdit.h"
#include "eattedit/tabs/AttTab.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/OpenObject.h"
#include "host/win/CRect.h"

// The value box has two layouts. A single-line value is typed into the full-width box; a
// multi-line one is shown read-only, on the button face, beside the button that edits it in
// place, and the box is left out of the tab order since nothing can be typed into it. The
// button's enabled state tells which layout is in place.

namespace {

// Between the box and the button beside it.
constexpr int kButtonGap = 2;
constexpr LONG kFullShare = 100;

}  // namespace

void CAttTab::UpdateValueLayout() {
  const CAttRcd* pRecord = m_pMainDialog->m_pCurrentRecord;
  if (pRecord == nullptr) return;
  KyDbAttribute* pAttribute = nullptr;
  if (kydbOpenKyDbObject(pAttribute, pRecord->m_attributeId, KyDb::kForRead) != Qarn::eOk) return;
  bool multiLine = pAttribute->isMTextAttribute();
  CWnd* pButton = GetDlgItem(kEditMTextId);
  if (pButton != nullptr) {
    CRect box;
    m_valueEdit.GetWindowRect(&box);
    CRect button;
    pButton->GetWindowRect(&button);
    bool multiLineLayout = pButton->IsWindowEnabled() != FALSE;
    int shift = button.Width() + kButtonGap;
    if (multiLine && !multiLineLayout) {
      box.right -= shift;
      PlaceValueBox(box);
      m_valueEdit.SetReadOnly(TRUE);
      m_valueEdit.SetBackgroundColor(FALSE, GetSysColor(COLOR_BTNFACE));
      m_valueEdit.ModifyStyle(WS_TABSTOP, 0);
    } else if (!multiLine && multiLineLayout) {
      box.right += shift;
      PlaceValueBox(box);
      m_valueEdit.SetReadOnly(FALSE);
      m_valueEdit.SetBackgroundColor(TRUE, 0);
      m_valueEdit.ModifyStyle(0, WS_TABSTOP);
      // The tip told the text of a multi-line value that is no longer shown.
      if (CToolTipCtrl* pTips = GetToolTipCtrl()) pTips->DelTool(&m_valueEdit);
    }
    pButton->EnableWindow(multiLine ? TRUE : FALSE);
    pButton->ShowWindow(multiLine ? SW_SHOW : SW_HIDE);
  }
  CloseOrAbort(pAttribute->close());
}

// The resize handling keeps the rectangle a control had when it was added, so the box leaves it
// while it moves and comes back with its rules.
void CAttTab::PlaceValueBox(CRect screenRect) {
  ScreenToClient(&screenRect);
  RemoveControl(kValueEditId);
  m_valueEdit.MoveWindow(&screenRect, TRUE);
  AddControl(kValueEditId);
  StretchControlX(kValueEditId, kFullShare);
  MoveControlY(kValueEditId, kFullShare);
}
