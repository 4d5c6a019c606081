/*
 * Pairs prompts with records in two steps: GatherPrompts walks the block definition and queues
 * each prompt under its tag, then HandOutPrompts walks the records and takes from the front of the
 * queues. Order on both sides is all that tells equal tags apart, so neither walk may be
 * rearranged. The block table stays open around the definition, and the definition around its
 * iterator; a failed lookup returns its status after closing what was opened.
 */
#include "eattedit/records/AttRcdPrompts.h"

#include <memory>

#include "eattedit/records/AttRcd.h"
#include "eattedit/records/PromptQueues.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbBlockTableRecord.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbHostApplicationServices.h"
#include "host/db/OpenObject.h"

namespace {

bool IsAttributeDefinition(const KyDbObjectId& id) {
  // The class is read from the id, so entities that are not attribute definitions are passed over
  // without being opened.
  const KyRxClass* pClass = id.objectClass();
  return pClass != nullptr && pClass->isDerivedFrom(KyDbAttributeDefinition::desc());
}

void QueuePrompt(const KyDbObjectId& id, CPromptQueues& queues) {
  if (!IsAttributeDefinition(id)) return;
  KyDbAttributeDefinition* pDefinition = nullptr;
  if (kydbOpenKyDbObject(pDefinition, id, KyDb::kForRead) != Qarn::eOk) return;
  // Constant attributes have no record, so a queued prompt of theirs would go to the wrong one.
  // With a constant A prompting "One" and then a variable A prompting "Two", the first record
  // tagged A must get "Two".
  if (!pDefinition->isConstant()) queues.Append(pDefinition->tagConst(), pDefinition->promptConst());
  pDefinition->close();
}

// Walks the definition's entities in order; stops at an entity whose id cannot be read.
Qarn::ErrorStatus GatherPrompts(KyDbBlockTableRecordIterator& iterator, CPromptQueues& queues) {
  for (; !iterator.done(); iterator.step(true, true)) {
    KyDbObjectId id;
    Qarn::ErrorStatus status = iterator.getEntityId(id);
    if (status != Qarn::eOk) return status;
    QueuePrompt(id, queues);
  }
  return Qarn::eOk;
}

void HandOutPrompts(CPromptQueues& queues, CObList& records) {
  POSITION position = records.GetHeadPosition();
  while (position != nullptr) {
    // The cast is unchecked, so the list may hold nothing but CAttRcd objects.
    auto* pRecord = static_cast<CAttRcd*>(records.GetNext(position));
    // The answer is ignored: a record whose queue is used up keeps the prompt it had, empty after
    // a load. For records A, A, B and definitions A "Width" and B "Depth", the prompts are
    // "Width", empty and "Depth".
    queues.TakeFirst(pRecord->m_tag, pRecord->m_prompt);
  }
}

Qarn::ErrorStatus GivePromptsFrom(const KyDbBlockTable& blockTable, const CString& blockName, CObList& records) {
  KyDbObjectId definitionId;
  Qarn::ErrorStatus status = blockTable.getAt(blockName, definitionId);
  if (status != Qarn::eOk) return status;
  KyDbBlockTableRecord* pDefinition = nullptr;
  status = kydbOpenKyDbObject(pDefinition, definitionId, KyDb::kForRead);
  if (status != Qarn::eOk) return status;
  KyDbBlockTableRecordIterator* pIterator = nullptr;
  status = pDefinition->newIterator(pIterator, true, true);
  if (status == Qarn::eOk) {
    // Owned within this block, so that the iterator is deleted before the definition it walks is
    // closed.
    std::unique_ptr<KyDbBlockTableRecordIterator> iterator(pIterator);
    CPromptQueues queues;
    status = GatherPrompts(*iterator, queues);
    HandOutPrompts(queues, records);
  }
  pDefinition->close();
  return status;
}

}  // namespace

Qarn::ErrorStatus GivePrompts(const CString& blockName, CObList& records) {
  KyDbDatabase* pDatabase = kydbHostApplicationServices()->workingDatabase();
  // Without a working database there is no block table to search, and the records keep their empty
  // prompts.
  if (pDatabase == nullptr) return Qarn::eNullObjectId;
  KyDbBlockTable* pBlockTable = nullptr;
  Qarn::ErrorStatus status = pDatabase->getSymbolTable(pBlockTable, KyDb::kForRead);
  if (status != Qarn::eOk) return status;
  status = GivePromptsFrom(*pBlockTable, blockName, records);
  pBlockTable->close();
  return status;
}
