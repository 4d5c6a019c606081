#include "eattedit/records/AttRcd.h"
#include "eattedit/session/EAttEdit.h"
#include "host/db/KyDbAnnotativeObjectPE.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbTransactionManager.h"

// The current record's annotative flag reaches its attribute through the session's
// transaction, like every other edit, so that Cancel takes it back with the rest. The attribute
// is got for write only when its flag differs.

void CEAttEdit::ApplyAnnotative() {
  if (m_pCurrentRecord == nullptr || m_pTransaction == nullptr) return;
  KyDbObject* pObject = nullptr;
  if (m_pTransaction->getObject(pObject, m_pCurrentRecord->m_attributeId, KyDb::kForRead) != Qarn::eOk) return;
  auto* pAttribute = KyDbAttribute::cast(pObject);
  if (pAttribute == nullptr) return;
  auto* pExtension = KyDbAnnotativeObjectPE::cast(pAttribute->queryX(KyDbAnnotativeObjectPE::desc()));
  if (pExtension == nullptr || pExtension->annotative(pAttribute) == m_pCurrentRecord->m_annotative) return;
  if (pAttribute->upgradeOpen() == Qarn::eOk) pExtension->setAnnotative(pAttribute, m_pCurrentRecord->m_annotative);
}
