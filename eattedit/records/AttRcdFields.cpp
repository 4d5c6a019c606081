#include "eattedit/records/AttRcdFields.h"

#include "eattedit/records/AttRcd.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbField.h"
#include "host/db/OpenObject.h"

namespace {

constexpr const KyChar* kTextFieldKey = u"TEXT";

// The copy becomes the working field whatever the copy's outcome; only a good copy keeps the
// original open as the source field.
void CopyAttributeField(KyDbObjectId fieldId, CAttRcd& record) {
  KyDbField* pSource = nullptr;
  if (kydbOpenKyDbObject(pSource, fieldId, KyDb::kForWrite) != Qarn::eOk) return;
  record.m_pField = new KyDbField();
  if (kydbCopyField(pSource, record.m_pField) == Qarn::eOk) {
    record.m_pSourceField = pSource;
  } else {
    pSource->close();
  }
}

}  // namespace

bool PrepareWorkingField(KyDbAttribute& attribute, CAttRcd& record) {
  if (!attribute.hasFields()) {
    record.m_pField = new KyDbField();
    return true;
  }
  if (attribute.upgradeOpen() != Qarn::eOk) return false;
  KyDbObjectId fieldId;
  if (attribute.getField(kTextFieldKey, fieldId) != Qarn::eOk || fieldId.isNull()) return true;
  attribute.setTextString(record.m_value);
  CopyAttributeField(fieldId, record);
  return true;
}
