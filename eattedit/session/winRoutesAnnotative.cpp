#include "eattedit/records/AttRcd.h"
#include "eattedit/session/EAttEdit.h"
#include "host/db/KyDbAnnotativeObjectPE.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbTransactionManager.h"

// The current record's annotative flag reaches its attribute through the session's
// transaction, like every other edit, so that Cancel takes it back with the rest. The attribute
// is got for write only when its flag differs, and from the transaction itself: the change
// engine has usually got it for write already, and the transaction hands out the same object.

void CEAttEdit::ApplyAnnotative() {
  if (m_pCurrentRecord == nullptr || m_pTransaction == nullptr) return;
  KyDbObjectId attributeId = m_pCurrentRecord->m_attributeId;
  KyDbObject* pObject = nullptr;
  if (m_pTransaction->getObject(pObject, attributeId, KyDb::kForRead) != Qarn::eOk) return;
  auto* pAttribute = KyDbAttribute::cast(pObject);
  if (pAttribute == nullptr) return;
  auto* pExtension = KyDbAnnotativeObjectPE::cast(pAttribute->queryX(KyDbAnnotativeObjectPE::desc()));
  if (pExtension == nullptr || pExtension->annotative(pAttribute) == m_pCurrentRecord->m_annotative) return;
  if (m_pTransaction->getObject(pObject, attributeId, KyDb::kForWrite) != Qarn::eOk) return;
  pExtension->setAnnotative(pObject, m_pCurrentRecord->m_annotative);
}
