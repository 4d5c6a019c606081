#include "eattedit/records/AttRcd.h"
#include "eattedit/session/EAttEdit.h"

// OK, Cancel and Apply: what each does to the drawing through the session's transaction and to
// the records' field objects.

void CEAttEdit::OnOK() {
  if (m_attTab.m_valuePending) {
    m_attTab.KillTimer(kValueTimerId);
    if (m_liveApply != 0) ApplyToDrawing();
    m_attTab.m_valuePending = false;
  }
  if (m_modified) {
    SaveCurrentRecord();
    CommitFields();
  } else {
    ReattachSourceFields();
  }
  m_attTab.SaveColumnSizes(&m_attTab.m_attList);
  CKyUiTabMainDialog::OnOK();
  EndTransaction();
}

void CEAttEdit::OnCancel() {
  if (m_modified) {
    DiscardFieldEdits(FieldRelease::Release);
  } else {
    ReattachSourceFields();
  }
  AbortTransaction();
  CKyUiTabMainDialog::OnCancel();
}

// Applied edits can no longer be taken back by Cancel; the selected row stays selected. A typed
// value still waiting for its delay is written first: written after the transaction has ended,
// it would land in the next one, and a Cancel would take back a value that Apply had settled.
void CEAttEdit::OnApply() {
  m_attTab.FlushPendingValue();
  int row = m_attTab.SelectedRow();
  SaveCurrentRecord();
  ApplyFieldEdits();
  // The field edits have shown the working field with live writing off: shown again here, its
  // change notice would start a write of the value that Apply has just settled.
  if ((m_pCurrentRecord == nullptr || m_pCurrentRecord->m_isMText == 0) && m_modified) SetModified(false);
  if (m_tabCtrl.GetActiveTab() == kApplyValue && row >= 0) m_attTab.SelectItem(row);
  EndTransaction();
  BeginTransaction();
}
