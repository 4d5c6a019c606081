#include <vector>

#include "eattedit/etlib/Utility/Utility.h"
#include "eattedit/records/AttRcd.h"
#include "eattedit/session/EAttEdit.h"
#include "eattedit/session/LiveApplyPause.h"
#include "eattedit/session/winRoutesValue.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbField.h"
#include "host/db/KyDbTransactionManager.h"
#include "host/db/OpenObject.h"
#include "host/ed/kyedSysVar.h"

// The life of the field objects in single-line values: each record's working field, which the
// value box edits, and its source field, the attribute's own field held open since loading.
// Closes here do not check their status: the objects are the session's own to let go.

namespace {

constexpr const TCHAR* kSourceName = u"winRoutes";
constexpr int kLineOpenAttribute = 140;
constexpr const TCHAR* kTextFieldKey = u"TEXT";
constexpr const TCHAR* kSkipModified = u"KYFD_FIELDTEXT_SKIPMODIFIED";
constexpr const TCHAR* kSkipTextReset = u"KYFD_FIELDTEXT_SKIPTEXTRESET";

// A field of the drawing is erased and closed; one in memory is deleted.
void ReleaseField(KyDbField* pField) {
  if (pField->database() != nullptr) {
    pField->erase();
    pField->close();
    return;
  }
  pField->close();
  delete pField;
}

void DeleteWorkingField(CAttRcd& record) {
  record.m_pField->close();
  delete record.m_pField;
  record.m_pField = nullptr;
}

// The source field closed and let go of, kept as it is.
void CloseSourceField(CAttRcd& record) {
  record.m_pSourceField->close();
  record.m_pSourceField = nullptr;
}

void ReleaseSourceField(CAttRcd& record) {
  if (record.m_pSourceField != nullptr) ReleaseField(record.m_pSourceField);
  record.m_pSourceField = nullptr;
}

template <class Visit>
void ForEachRecord(const CObList& records, Visit visit) {
  for (POSITION position = records.GetHeadPosition(); position != nullptr;) {
    if (auto* pRecord = static_cast<CAttRcd*>(records.GetNext(position))) visit(*pRecord);
  }
}

bool FieldDisplayIsOn() {
  resbuf value = {};
  return kyedGetVar(u"FIELDDISPLAY", &value) == RTNORM && value.restype == RTSHORT && value.resval.rint == 1;
}

// False (after the alert) when the attribute cannot be read; else whether it is multi-line.
bool ReadIsMultiLine(const CAttRcd& record, bool& multiLine) {
  KyDbAttribute* pAttribute = nullptr;
  Qarn::ErrorStatus es = kydbOpenKyDbObject(pAttribute, record.m_attributeId, KyDb::kForRead);
  if (es != Qarn::eOk) return ShowStatusAlert(kSourceName, kLineOpenAttribute, es);
  multiLine = pAttribute->isMTextAttribute();
  pAttribute->close();
  return true;
}

void CloseAll(const std::vector<KyDbField*>& fields) {
  for (KyDbField* pField : fields) pField->close();
}

// Equal codes and, in order, equal children: nothing was edited in the field.
bool SameFieldContent(const KyDbField& working, const KyDbField& source) {
  KyString workingCode;
  KyString sourceCode;
  std::vector<KyDbField*> workingChildren;
  std::vector<KyDbField*> sourceChildren;
  bool same = working.getFieldCode(workingCode, 0, &workingChildren) == Qarn::eOk &&
              source.getFieldCode(sourceCode, 0, &sourceChildren) == Qarn::eOk && workingCode == sourceCode &&
              workingChildren.size() == sourceChildren.size();
  for (std::size_t i = 0; same && i < workingChildren.size(); ++i) {
    same = SameFieldContent(*workingChildren[i], *sourceChildren[i]);
  }
  CloseAll(workingChildren);
  CloseAll(sourceChildren);
  return same;
}

// The source field becomes a copy of the working field while that holds fields. A source field
// whose content the working field still has is kept as it is, so that an Apply without edits
// does not renumber or re-evaluate the drawing's fields.
void ApplyRecordFields(CAttRcd& record) {
  if (HasChildFields(record.m_pField)) {
    if (record.m_pSourceField != nullptr && SameFieldContent(*record.m_pField, *record.m_pSourceField)) return;
    KyDbField* pTarget = record.m_pSourceField;
    if (pTarget != nullptr) {
      pTarget->setFieldCode(u"", KyDbField::kTextField);
    } else {
      pTarget = new KyDbField();
    }
    if (kydbCopyField(record.m_pField, pTarget) == Qarn::eOk) {
      record.m_pSourceField = pTarget;
    } else if (pTarget != record.m_pSourceField) {
      delete pTarget;
    }
    return;
  }
  if (record.m_pField == nullptr) record.m_pField = new KyDbField();
  ReleaseSourceField(record);
}

// False when the attribute cannot be opened to take the working field, which is then deleted.
bool AttachWorkingField(CAttRcd& record) {
  KyDbAttribute* pAttribute = nullptr;
  if (kydbOpenKyDbObject(pAttribute, record.m_attributeId, KyDb::kForWrite) != Qarn::eOk) {
    DeleteWorkingField(record);
    return false;
  }
  record.m_pField->setData(kSkipModified, KyFdFieldValue(1));
  record.m_pField->setData(kSkipTextReset, KyFdFieldValue(1));
  pAttribute->setField(kTextFieldKey, record.m_pField);
  record.m_pField->setData(kSkipModified, nullptr);
  record.m_pField->setData(kSkipTextReset, nullptr);
  if (FieldDisplayIsOn()) pAttribute->recordGraphicsModified(true);
  pAttribute->close();
  record.m_pField->close();
  record.m_pField = nullptr;
  return true;
}

}  // namespace

void CEAttEdit::ApplyFieldEdits() {
  ForEachRecord(m_records, [](CAttRcd& record) {
    bool multiLine = false;
    if (!ReadIsMultiLine(record, multiLine) || multiLine) return;
    ApplyRecordFields(record);
  });
  if (m_pCurrentRecord == nullptr) return;
  LiveApplyPause pause(m_liveApply);
  ShowRecordValue(m_attTab.m_valueEdit, *m_pCurrentRecord);
  m_attTab.m_valueEdit.SetModify(FALSE);
}

void CEAttEdit::CommitFields() {
  ForEachRecord(m_records, [](CAttRcd& record) {
    if (record.m_isMText != 0 || record.m_pField == nullptr) return;
    bool replaced = true;
    if (HasChildFields(record.m_pField)) {
      replaced = AttachWorkingField(record);
    } else {
      DeleteWorkingField(record);
    }
    // An attribute that could not take the edited field keeps the one it has: erased, it would
    // leave the attribute with no field at all.
    if (replaced) {
      ReleaseSourceField(record);
    } else if (record.m_pSourceField != nullptr) {
      CloseSourceField(record);
    }
  });
}

void CEAttEdit::ReattachSourceFields() {
  CKyFdUiEdit& valueEdit = m_attTab.m_valueEdit;
  if (valueEdit.HasFields() && m_pCurrentRecord != nullptr && m_pCurrentRecord->m_pField != nullptr) {
    valueEdit.StoreField(m_pCurrentRecord->m_pField);
  }
  KyDbTransaction* pTransaction = m_pTransaction;
  ForEachRecord(m_records, [pTransaction](CAttRcd& record) {
    if (record.m_isMText != 0 || record.m_pField == nullptr) return;
    if (record.m_pSourceField != nullptr) {
      KyDbObject* pObject = nullptr;
      KyDbAttribute* pAttribute = nullptr;
      if (pTransaction != nullptr &&
          pTransaction->getObject(pObject, record.m_attributeId, KyDb::kForWrite) == Qarn::eOk) {
        pAttribute = KyDbAttribute::cast(pObject);
      }
      if (pAttribute != nullptr) {
        pAttribute->setField(kTextFieldKey, record.m_pSourceField);
        pAttribute->recordGraphicsModified(true);
      }
      // The source field never stays open beyond the dialog, attached again or not.
      CloseSourceField(record);
    }
    DeleteWorkingField(record);
  });
}

// Kept for a reload after Select block, a working field goes back to its source field, which
// holds the state of the last Apply: were it brought in line with the box, the edits the user
// has just refused would be attached to the attribute once the next block is picked.
void CEAttEdit::DiscardFieldEdits(FieldRelease release) {
  const KyDbField* pCurrentField = m_pCurrentRecord != nullptr ? m_pCurrentRecord->m_pField : nullptr;
  ForEachRecord(m_records, [this, pCurrentField, release](CAttRcd& record) {
    if (record.m_isMText != 0 || record.m_pField == nullptr) return;
    bool current = record.m_pField == pCurrentField;
    if (record.m_pSourceField != nullptr) {
      if (release == FieldRelease::Keep) {
        kydbCopyField(record.m_pSourceField, record.m_pField);
        return;
      }
      CloseSourceField(record);
      DeleteWorkingField(record);
      return;
    }
    if (current && m_attTab.m_valueEdit.HasFields()) {
      LiveApplyPause pause(m_liveApply);
      m_attTab.m_valueEdit.ShowText(record.m_value, 0);
    }
    record.m_pField->setFieldCode(u"", KyDbField::kTextField);
    if (release == FieldRelease::Release) DeleteWorkingField(record);
  });
}
