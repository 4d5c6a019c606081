/*
 * Tells which definition a block reference draws and which dynamic definition stands behind it.
 * The constructors read the reference once and keep two ids, so later changes to the reference
 * don't show here, while the queries look up the block records afresh on each call.
 */
#include "host/db/KyDbDynBlockReference.h"

#include "host/db/Internal.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbBlockTableRecord.h"

KyDbDynBlockReference::KyDbDynBlockReference(KyDbObjectId blockReferenceId) : m_referenceId(blockReferenceId) {
  if (auto* reference = ky::db::peek<KyDbBlockReference>(blockReferenceId))
    m_drawnBlockId = reference->blockTableRecord();
}

KyDbDynBlockReference::KyDbDynBlockReference(const KyDbBlockReference* blockReference) {
  if (blockReference == nullptr) return;
  m_referenceId = blockReference->objectId();
  m_drawnBlockId = blockReference->blockTableRecord();
}

bool KyDbDynBlockReference::isDynamicBlock(KyDbObjectId blockTableRecordId) {
  auto* block = ky::db::peek<KyDbBlockTableRecord>(blockTableRecordId);
  if (block == nullptr) return false;
  if (block->isDynamicDefinition()) return true;
  // An anonymous representation counts as dynamic only while the definition it links to exists and
  // isn't erased.
  auto* definition = ky::db::peek<KyDbBlockTableRecord>(block->dynamicDefinitionId());
  return definition != nullptr && !definition->isErased();
}

bool KyDbDynBlockReference::isDynamicBlock() const { return isDynamicBlock(m_drawnBlockId); }

KyDbObjectId KyDbDynBlockReference::dynamicBlockTableRecord() const {
  auto* block = ky::db::peek<KyDbBlockTableRecord>(m_drawnBlockId);
  if (block == nullptr) return KyDbObjectId::kNull;
  auto* definition = ky::db::peek<KyDbBlockTableRecord>(block->dynamicDefinitionId());
  // A link that leads to no record, or to an erased one, makes the drawn block itself the answer.
  return definition != nullptr && !definition->isErased() ? block->dynamicDefinitionId() : m_drawnBlockId;
}
