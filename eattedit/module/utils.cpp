/*
 * Answers each question by opening one table record for read, taking the answer from it and
 * closing it before returning, so that callers are left with nothing to close. A failure is shown
 * as an alert; the layer question then answers false, while the name question hands the status
 * back.
 */
#include "eattedit/module/utils.h"

#include "eattedit/etlib/Utility/Utility.h"
#include "host/db/KyDbBlockTableRecord.h"
#include "host/db/KyDbEntity.h"
#include "host/db/KyDbSymbolTables.h"
#include "host/db/OpenObject.h"

namespace {

constexpr const TCHAR* kSourceName = u"utils";
constexpr int kLineOpenLayer = 51;
constexpr int kLineOpenDefinition = 63;
constexpr int kLineReadName = 68;

}  // namespace

bool IsOnLockedLayer(const KyDbEntity* pEntity) {
  KyDbLayerTableRecord* pLayer = nullptr;
  Qarn::ErrorStatus es = kydbOpenObject(pLayer, pEntity->layerId(), KyDb::kForRead);
  if (es != Qarn::eOk) return ShowStatusAlert(kSourceName, kLineOpenLayer, es);
  bool locked = pLayer->isLocked();
  pLayer->close();
  return locked;
}

Qarn::ErrorStatus GetBlockName(KyDbObjectId definitionId, CString& name) {
  KyDbBlockTableRecord* pDefinition = nullptr;
  Qarn::ErrorStatus es = kydbOpenObject(pDefinition, definitionId, KyDb::kForRead);
  if (es != Qarn::eOk) {
    ShowStatusAlert(kSourceName, kLineOpenDefinition, es);
    return es;
  }
  const KyChar* pName = nullptr;
  es = pDefinition->getName(pName);
  if (es != Qarn::eOk) {
    ShowStatusAlert(kSourceName, kLineReadName, es);
    pDefinition->close();
    return es;
  }
  // Copied while the definition is still open, so that the caller's name does not depend on the
  // record after the close.
  name = pName;
  pDefinition->close();
  return Qarn::eOk;
}
