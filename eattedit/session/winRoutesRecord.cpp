#include "eattedit/records/AttRcd.h"
#include "eattedit/session/EAttEdit.h"
#include "eattedit/session/winRoutesValue.h"
#include "host/db/KyDbField.h"

// Showing the current record in the dialog: every tab fills its controls from the record, while
// the callers keep live writing off so that the fill writes nothing.

bool HasChildFields(const KyDbField* pField) { return pField != nullptr && pField->childCount() > 0; }

void ShowRecordValue(CKyFdUiEdit& valueEdit, const CAttRcd& record) {
  if (HasChildFields(record.m_pField)) {
    valueEdit.ShowField(record.m_pField);
  } else {
    valueEdit.ShowText(record.m_value, 0);
  }
}

void CEAttEdit::ShowCurrentRecord() {
  if (m_pCurrentRecord == nullptr) return;
  CAttRcd& record = *m_pCurrentRecord;
  m_propTab.ShowRecord(&record);
  m_textTab.ApplyStyleDefaults();
  m_textTab.ShowRecord(&record);
  SetDlgItemText(kCurrentTagId, record.m_tag);
  CKyFdUiEdit& valueEdit = m_attTab.m_valueEdit;
  if (record.m_isMText != 0 && !HasChildFields(record.m_pField)) {
    m_attTab.ShowMTextValue(m_pCurrentRecord);
  } else {
    ShowRecordValue(valueEdit, record);
  }
  valueEdit.SetModify(FALSE);
  if (record.m_isMText == 0) {
    valueEdit.SetSel(0, -1);
    valueEdit.SetFocus();
  } else {
    m_attTab.m_attList.SetFocus();
  }
}

void CEAttEdit::RewriteRecordRow(const CAttRcd& record) {
  CListCtrl& list = m_attTab.m_attList;
  list.SetItemText(record.m_index, 0, record.m_tag);
  list.SetItemText(record.m_index, 1, record.m_prompt);
  list.SetItemText(record.m_index, 2, record.m_value);
  list.EnsureVisible(record.m_index, FALSE);
}
