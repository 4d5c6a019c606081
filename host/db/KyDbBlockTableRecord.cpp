/*
 * Holds a block's entities in the order they were appended and answers questions about the block
 * from its name and contents. Appending makes the entity an object owned by the record and then
 * lists its id; iterators are built from that same list. Creating an iterator and reading an id
 * from it first ask takeFault, whose error is returned in place of the normal result.
 */
#include "host/db/KyDbBlockTableRecord.h"

#include "host/db/CheckedSetter.h"
#include "host/db/FaultInjection.h"
#include "host/db/Internal.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/OpenObject.h"

KYDB_DEFINE_MEMBERS(KyDbBlockTableRecord, KyDbSymbolTableRecord)
KYDB_DEFINE_MEMBERS(KyDbBlockTable, KyDbSymbolTable)

KyDbBlockTable::KyDbBlockTable() { setTableName("BLOCK_RECORD"); }

Qarn::ErrorStatus KyDbBlockTableRecord::appendKyDbEntity(KyDbEntity* entity) {
  KyDbObjectId ignored;
  return appendKyDbEntity(ignored, entity);
}

Qarn::ErrorStatus KyDbBlockTableRecord::appendKyDbEntity(KyDbObjectId& entityId, KyDbEntity* entity) {
  return appendKyDbEntity(entityId, entity, KyDbHandle());
}

Qarn::ErrorStatus KyDbBlockTableRecord::appendKyDbEntity(KyDbObjectId& entityId, KyDbEntity* entity,
                                                         KyDbHandle handle) {
  // Cleared first, so that a call refused by the checks below does not leave an old id with the
  // caller.
  entityId = KyDbObjectId::kNull;
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  if (slot() == nullptr) return Qarn::eNotInDatabase;
  if (entity == nullptr) return Qarn::eInvalidInput;
  // Ownership comes first because it yields the id. If it fails, neither the defaults nor the list
  // are touched.
  Qarn::ErrorStatus status = ky::db::addOwned(*this, entity, entityId, true, handle);
  if (status != Qarn::eOk) return status;
  entity->applyDatabaseDefaults(*database());
  m_block.entities.push_back(entityId);
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbBlockTableRecord::newIterator(KyDbBlockTableRecordIterator*& iterator, bool atBeginning,
                                                    bool skipDeleted) const {
  // Null unless the call succeeds; a fault returns before an iterator is allocated.
  iterator = nullptr;
  if (Qarn::ErrorStatus fault = ky::db::takeFault(ky::db::HostCall::NewIterator, objectId()); fault != Qarn::eOk) {
    return fault;
  }
  iterator = new KyDbBlockTableRecordIterator(m_block.entities, atBeginning, skipDeleted);
  return Qarn::eOk;
}

KYDB_CHECKED_SETTER(KyDbBlockTableRecord, setOrigin, const KyGePoint3d&, m_block.origin, true, false)
KYDB_CHECKED_SETTER(KyDbBlockTableRecord, setIsDynamicDefinition, bool, m_block.dynamic, true, false)
KYDB_CHECKED_SETTER(KyDbBlockTableRecord, setDynamicDefinitionId, KyDbObjectId, m_block.dynamicDefinition, true, false)
KYDB_CHECKED_SETTER(KyDbBlockTableRecord, setLayoutId, KyDbObjectId, m_block.layout, true, false)
KYDB_CHECKED_SETTER(KyDbBlockTableRecord, setBlockBeginTags, ky::db::RawTags, m_block.beginTags, true, false)
KYDB_CHECKED_SETTER(KyDbBlockTableRecord, setBlockEndTags, ky::db::RawTags, m_block.endTags, true, false)

Qarn::ErrorStatus KyDbBlockTableRecord::setComments(const KyChar* comments) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  // A null pointer is stored as empty comments.
  m_block.comments = comments != nullptr ? comments : u"";
  return Qarn::eOk;
}

bool KyDbBlockTableRecord::isLayout() const {
  std::u16string_view name = nameConst();
  // Model space must match as a whole, paper space only at the start, so the paper space name
  // followed by a 0 is a layout too. Case is ignored. A name shorter than the paper space name is
  // compared at its own length and does not match.
  return ky::equalsNoCase(name, KYDB_MODEL_SPACE) ||
         ky::equalsNoCase(name.substr(0, std::u16string_view(KYDB_PAPER_SPACE).size()), KYDB_PAPER_SPACE);
}

// Layout blocks are ruled out even when their names begin with a star.
bool KyDbBlockTableRecord::isAnonymous() const { return nameConst()[0] == u'*' && !isLayout(); }

bool KyDbBlockTableRecord::hasAttributeDefinitions() const {
  for (KyDbObjectId id : m_block.entities) {
    auto* definition = ky::db::peek<KyDbAttributeDefinition>(id);
    // Erased and constant definitions do not count, so a block with nothing but constant ones
    // gives false. The first one that counts ends the search.
    if (definition != nullptr && !definition->isErased() && !definition->isConstant()) return true;
  }
  return false;
}

Qarn::ErrorStatus KyDbBlockTableRecordIterator::getEntityId(KyDbObjectId& entityId) const {
  entityId = KyDbObjectId::kNull;
  // The end must be tested before current() is used, both for the fault check and for the result.
  if (done()) return Qarn::eInvalidInput;
  if (Qarn::ErrorStatus fault = ky::db::takeFault(ky::db::HostCall::GetEntityId, current()); fault != Qarn::eOk) {
    return fault;
  }
  entityId = current();
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbBlockTableRecordIterator::getEntity(KyDbEntity*& entity, KyDb::OpenMode mode,
                                                          bool openErasedEntity) const {
  entity = nullptr;
  if (done()) return Qarn::eInvalidInput;
  // The mode and the choice about erased entities are handed on, and the open's own status is
  // returned, so a failed open is told apart from the end of the list.
  return kydbOpenKyDbEntity(entity, current(), mode, openErasedEntity);
}
