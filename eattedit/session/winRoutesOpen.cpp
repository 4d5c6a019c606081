/*
 * Both ways into the editor end in one modal run of the dialog. The host's entry first checks the
 * object it is given, takes the block's name and reference id from it and closes it; only then
 * does the dialog start, with the module's resources in force.
 */
#include "eattedit/session/winRoutesOpen.h"

#include "eattedit/etlib/Utility/Utility.h"
#include "eattedit/module/KyEAttedit.h"
#include "eattedit/module/Resources.h"
#include "eattedit/session/EAttEdit.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/OpenObject.h"
#include "host/ed/kyedEntityName.h"
#include "host/win/ModuleState.h"

namespace {

constexpr const TCHAR* kSourceName = u"winRoutes";
constexpr int kLineOpenObject = 1178;

// The dialog lives for its modal run only; OK and Cancel have done their work when it returns.
void RunDialog(const CString& pickedTag, const CString& blockName, KyDbObjectId blockRefId) {
  CEAttEdit dialog;
  // Set before the modal run, because loading the records reads the block's id and name from the
  // dialog.
  dialog.m_pickedTag = pickedTag;
  dialog.m_blockName = blockName;
  dialog.m_blockRefId = blockRefId;
  dialog.DoModal();
}

}  // namespace

void OpenEAttEditDialog(const CString& pickedTag, const CString& blockName, KyDbObjectId blockRefId) {
  HINSTANCE previousResources = AfxGetResourceHandle();
  AfxSetResourceHandle(ResourceInstance());
  AfxInitRichEdit2();
  // The dialog is built and destroyed inside this call, so its whole life falls between the two
  // handle switches.
  RunDialog(pickedTag, blockName, blockRefId);
  AfxSetResourceHandle(previousResources);
}

void KyEAttEditObject(const KyDbObjectId* pObjectId) {
  ads_name name = {0, 0};
  // These refusals are silent, while a failed open below shows its status.
  if (pObjectId == nullptr || kydbGetAdsName(name, *pObjectId) != Qarn::eOk || ky::ed::isNullName(name)) return;
  KyDbObjectId entityId;
  kydbGetObjectId(entityId, name);
  KyDbEntity* pEntity = nullptr;
  Qarn::ErrorStatus es = kydbOpenKyDbEntity(pEntity, entityId, KyDb::kForRead);
  if (es != Qarn::eOk) {
    ShowStatusAlert(kSourceName, kLineOpenObject, es);
    return;
  }
  CString blockName;
  KyDbObjectId blockRefId;
  bool accepted = KyDbBlockReference::cast(pEntity) != nullptr && ValidateBlock(pEntity, blockName, blockRefId);
  // Closed whether accepted or not, so that the entity is not held open through the modal run.
  CloseOrAbort(pEntity->close());
  if (accepted) OpenEAttEditDialog(CString(), blockName, blockRefId);
}
