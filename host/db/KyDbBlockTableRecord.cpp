#include "host/db/KyDbBlockTableRecord.h"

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
  entityId = KyDbObjectId::kNull;
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  if (slot() == nullptr) return Qarn::eNotInDatabase;
  if (entity == nullptr) return Qarn::eInvalidInput;
  Qarn::ErrorStatus status = ky::db::addOwned(*this, entity, entityId, true);
  if (status != Qarn::eOk) return status;
  entity->applyDatabaseDefaults(*database());
  m_block.entities.push_back(entityId);
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbBlockTableRecord::newIterator(KyDbBlockTableRecordIterator*& iterator, bool atBeginning,
                                                    bool skipDeleted) const {
  iterator = nullptr;
  if (Qarn::ErrorStatus fault = ky::db::takeFault(ky::db::HostCall::NewIterator, objectId()); fault != Qarn::eOk) {
    return fault;
  }
  iterator = new KyDbBlockTableRecordIterator(m_block.entities, atBeginning, skipDeleted);
  return Qarn::eOk;
}

#define KYDB_BLOCK_SETTER(Setter, Type, member)                              \
  Qarn::ErrorStatus KyDbBlockTableRecord::Setter(Type value) {               \
    if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) {   \
      return status;                                                         \
    }                                                                        \
    m_block.member = value;                                                  \
    return Qarn::eOk;                                                        \
  }

KYDB_BLOCK_SETTER(setOrigin, const KyGePoint3d&, origin)
KYDB_BLOCK_SETTER(setIsDynamicDefinition, bool, dynamic)
KYDB_BLOCK_SETTER(setDynamicDefinitionId, KyDbObjectId, dynamicDefinition)
KYDB_BLOCK_SETTER(setLayoutId, KyDbObjectId, layout)
KYDB_BLOCK_SETTER(setBlockBeginTags, ky::db::RawTags, beginTags)
KYDB_BLOCK_SETTER(setBlockEndTags, ky::db::RawTags, endTags)

#undef KYDB_BLOCK_SETTER

Qarn::ErrorStatus KyDbBlockTableRecord::setComments(const KyChar* comments) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  m_block.comments = comments != nullptr ? comments : u"";
  return Qarn::eOk;
}

bool KyDbBlockTableRecord::isLayout() const {
  std::u16string_view name = nameConst();
  return ky::equalsNoCase(name, KYDB_MODEL_SPACE) ||
         ky::equalsNoCase(name.substr(0, std::u16string_view(KYDB_PAPER_SPACE).size()), KYDB_PAPER_SPACE);
}

bool KyDbBlockTableRecord::isAnonymous() const { return nameConst()[0] == u'*' && !isLayout(); }

bool KyDbBlockTableRecord::hasAttributeDefinitions() const {
  for (KyDbObjectId id : m_block.entities) {
    auto* definition = ky::db::peek<KyDbAttributeDefinition>(id);
    if (definition != nullptr && !definition->isErased() && !definition->isConstant()) return true;
  }
  return false;
}

KyDbBlockTableRecordIterator::KyDbBlockTableRecordIterator(std::vector<KyDbObjectId> ids, bool atBeginning,
                                                           bool skipDeleted)
    : m_ids(std::move(ids)) {
  start(atBeginning, skipDeleted);
}

void KyDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted) {
  m_index = atBeginning ? 0 : static_cast<long>(m_ids.size()) - 1;
  if (skipDeleted) skipErased(atBeginning);
}

bool KyDbBlockTableRecordIterator::done() const { return m_index < 0 || m_index >= static_cast<long>(m_ids.size()); }

void KyDbBlockTableRecordIterator::step(bool forward, bool skipDeleted) {
  m_index += forward ? 1 : -1;
  if (skipDeleted) skipErased(forward);
}

void KyDbBlockTableRecordIterator::skipErased(bool forward) {
  while (!done() && m_ids[m_index].isErased()) m_index += forward ? 1 : -1;
}

Qarn::ErrorStatus KyDbBlockTableRecordIterator::getEntityId(KyDbObjectId& entityId) const {
  entityId = done() ? KyDbObjectId::kNull : m_ids[m_index];
  return done() ? Qarn::eInvalidInput : Qarn::eOk;
}

Qarn::ErrorStatus KyDbBlockTableRecordIterator::getEntity(KyDbEntity*& entity, KyDb::OpenMode mode,
                                                          bool openErasedEntity) const {
  entity = nullptr;
  if (done()) return Qarn::eInvalidInput;
  return kydbOpenKyDbEntity(entity, m_ids[m_index], mode, openErasedEntity);
}
