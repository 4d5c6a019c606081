/*
 * Carries the current record's value into the value box and back. Showing clears the box's
 * modified flag, and saving relies on that flag to tell typed text from text that was merely
 * shown.
 */
#include "eattedit/records/AttRcd.h"
#include "eattedit/session/EAttEdit.h"
#include "eattedit/session/winRoutesValue.h"
#include "host/db/KyDbField.h"

// Moving the current record's tag and value between the record and the dialog. The text and
// properties tabs keep what they show until they take part.

bool HasChildFields(const KyDbField* pField) { return pField != nullptr && pField->childCount() > 0; }

void ShowRecordValue(CKyFdUiEdit& valueEdit, const CAttRcd& record) {
  // A record without a working field also takes the plain-text branch, since HasChildFields is
  // false for null.
  if (HasChildFields(record.m_pField)) {
    valueEdit.ShowField(record.m_pField);
  } else {
    valueEdit.ShowText(record.m_value, 0);
  }
}

void CEAttEdit::ShowCurrentRecord() {
  if (m_pCurrentRecord == nullptr) return;
  m_propTab.ShowRecord(m_pCurrentRecord);
  const CAttRcd& record = *m_pCurrentRecord;
  SetDlgItemText(kCurrentTagId, record.m_tag);
  CKyFdUiEdit& valueEdit = m_attTab.m_valueEdit;
  ShowRecordValue(valueEdit, record);
  valueEdit.SetModify(FALSE);
  if (record.m_isMText == 0) {
    valueEdit.SetSel(0, -1);
    valueEdit.SetFocus();
  } else {
    m_attTab.m_attList.SetFocus();
  }
}

void CEAttEdit::SaveCurrentRecord() {
  if (m_pCurrentRecord == nullptr) return;
  CAttRcd& record = *m_pCurrentRecord;
  CKyFdUiEdit& valueEdit = m_attTab.m_valueEdit;
  if (record.m_isMText == 0) {
    bool modified = valueEdit.GetModify() != FALSE;
    // Testing both sides matters: when the box has lost its fields but the working field still has
    // a child, the store must run or the old child would remain. It also runs before the modified
    // test, so an unmodified box still hands over its fields.
    if (record.m_pField != nullptr && (valueEdit.HasFields() || HasChildFields(record.m_pField))) {
      valueEdit.StoreField(record.m_pField);
    }
    if (!modified) return;
    CString value;
    valueEdit.GetText(value, 0);
    if (value == record.m_value) return;
    record.m_value = value;
  }
  // Multi-line records always get here; single-line ones only when their text has changed.
  CListCtrl& list = m_attTab.m_attList;
  list.SetItemText(record.m_index, 0, record.m_tag);
  list.SetItemText(record.m_index, 1, record.m_prompt);
  list.SetItemText(record.m_index, 2, record.m_value);
  list.EnsureVisible(record.m_index, FALSE);
}
