/*
 * Decides whether an open entity can be edited by testing its layer, its type, its definition and
 * its attributes in that order, stopping at the first failure. The entity stays open for the
 * caller to close, while the definition and the attributes opened here are closed here.
 * HasEditableAttributes combines the verdicts of JudgeAttribute, and the block's name is read only
 * after they pass.
 */
#include "eattedit/etlib/Utility/Utility.h"
#include "eattedit/module/KyEAttedit.h"
#include "eattedit/module/Resources.h"
#include "eattedit/module/utils.h"
#include "eattedit/resources/KyEAtteditRes.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbBlockTableRecord.h"
#include "host/db/KyDbDynBlockReference.h"
#include "host/db/OpenObject.h"

namespace {

constexpr const TCHAR* kSourceName = u"KyEAttedit";
constexpr int kLineOpenDefinition = 124;
constexpr int kLineOpenAttribute = 137;

// A dynamic block's reference draws an anonymous definition; its name is the dynamic one's.
KyDbObjectId DefinitionOf(const KyDbBlockReference* pReference) {
  KyDbDynBlockReference dynamicReference(pReference);
  if (dynamicReference.isDynamicBlock()) return dynamicReference.dynamicBlockTableRecord();
  return pReference->blockTableRecord();
}

// Skipped leaves an attribute out of the count and lets the walk go on; Rejected ends the walk and
// fails the whole block.
enum class AttributeVerdict { Editable, Skipped, Rejected };

AttributeVerdict JudgeAttribute(KyDbObjectId attributeId) {
  KyDbAttribute* pAttribute = nullptr;
  Qarn::ErrorStatus es = kydbOpenObject(pAttribute, attributeId, KyDb::kForRead);
  // An erased attribute is no failure: it is passed over without an alert and the rest are still
  // judged.
  if (es == Qarn::eWasErased) return AttributeVerdict::Skipped;
  if (es != Qarn::eOk) {
    ShowStatusAlert(kSourceName, kLineOpenAttribute, es);
    return AttributeVerdict::Rejected;
  }
  AttributeVerdict verdict = AttributeVerdict::Editable;
  // This test comes before the layer test, so an invisible or constant attribute on a locked layer
  // does not reject the block.
  if (pAttribute->visibility() == KyDb::kInvisible || pAttribute->isConstant()) {
    verdict = AttributeVerdict::Skipped;
  } else if (IsOnLockedLayer(pAttribute)) {
    PrintResourceText(kStrLockedLayer);
    verdict = AttributeVerdict::Rejected;
  }
  CloseOrAbort(pAttribute->close());
  return verdict;
}

// False when an attribute rejects the block or none is editable; the reason is shown.
bool HasEditableAttributes(const KyDbBlockReference* pReference) {
  KyDbObjectIterator* pIterator = pReference->attributeIterator();
  int editableCount = 0;
  bool rejected = false;
  // The walk ends at the first rejection, so one reason is shown at most. With an editable
  // attribute, a locked one and another editable one, it stops at the second with a count of 1,
  // and the block is still refused.
  for (pIterator->start(); !pIterator->done() && !rejected; pIterator->step()) {
    AttributeVerdict verdict = JudgeAttribute(pIterator->objectId());
    rejected = verdict == AttributeVerdict::Rejected;
    if (verdict == AttributeVerdict::Editable) ++editableCount;
  }
  delete pIterator;
  // Tested before the count, which may still be 0 here; the user would otherwise get a second
  // message after the real reason.
  if (rejected) return false;
  if (editableCount == 0) PrintResourceText(kStrNoEditableAttribute);
  return editableCount > 0;
}

}  // namespace

bool ValidateBlock(KyDbEntity* pEntity, CString& blockName, KyDbObjectId& blockRefId) {
  // Cleared first, so that the early returns leave no reference from a previous attempt in the
  // output.
  blockRefId = KyDbObjectId::kNull;
  // IsOnLockedLayer reads through the pointer, so a null entity must not reach it.
  if (pEntity != nullptr && IsOnLockedLayer(pEntity)) {
    PrintResourceText(kStrLockedLayer);
    return false;
  }
  const KyDbBlockReference* pReference = KyDbBlockReference::cast(pEntity);
  if (pReference == nullptr) {
    PrintResourceText(kStrNotABlock);
    return false;
  }
  KyDbObjectId definitionId = DefinitionOf(pReference);
  // A reference read from a file may name a block the file never defined.
  if (definitionId.isNull()) {
    PrintResourceText(kStrBlockMissing);
    return false;
  }
  // Nothing is read through this pointer; the open makes a definition that cannot be opened fail
  // before any attribute is judged.
  KyDbBlockTableRecord* pDefinition = nullptr;
  Qarn::ErrorStatus es = kydbOpenObject(pDefinition, definitionId, KyDb::kForRead);
  if (es != Qarn::eOk) return ShowStatusAlert(kSourceName, kLineOpenDefinition, es);

  bool valid = HasEditableAttributes(pReference);
  if (valid) {
    // Set before the name is read, so it can be non-null although the block is then refused for a
    // failed or empty name; callers must go by the return value.
    blockRefId = pReference->objectId();
    valid = GetBlockName(definitionId, blockName) == Qarn::eOk && !blockName.IsEmpty();
  }
  pDefinition->close();
  return valid;
}
