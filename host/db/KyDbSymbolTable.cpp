/*
 * Finds records by name through an index that merely proposes candidates: findRecord checks each
 * one against the record's present owner, name and erased state. add validates a record, has
 * addOwned put it under the table, then lists it in m_records, which sets the iteration order, and
 * in the index. getAt puts the planned fault and the opening on top of findRecord, while has calls
 * findRecord directly.
 */
#include "host/db/KyDbSymbolTable.h"

#include <algorithm>

#include "host/db/FaultInjection.h"
#include "host/db/Internal.h"
#include "host/db/NameIndex.h"
#include "host/db/OpenObject.h"

using ky::db::HostCall;

namespace ky::db {

void NameIndex::add(std::u16string_view name, KyDbObjectId id) {
  std::vector<KyDbObjectId>& ids = m_ids[foldCase(name)];
  // A record renamed from A to B and back to A is noted under A twice, but must be listed once.
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

const std::vector<KyDbObjectId>* NameIndex::candidates(std::u16string_view name) const {
  // Names with only characters below 0x80 skip foldCase, which relies on the map's own lookup
  // ignoring ASCII case; a name with "é" is folded first.
  bool ascii = std::all_of(name.begin(), name.end(), [](char16_t c) { return c < 0x80; });
  auto it = ascii ? m_ids.find(name) : m_ids.find(foldCase(name));
  return it != m_ids.end() ? &it->second : nullptr;
}

}  // namespace ky::db

// The state copy shares m_index by pointer, so a rollback restores m_records but not the index.
// Names noted in between stay there, and findRecord sorts them out.
KYDB_DEFINE_MEMBERS(KyDbSymbolTable, KyDbObject)

KyDbSymbolTable::KyDbSymbolTable() : m_index(std::make_shared<ky::db::NameIndex>()) {}

const KyRxClass* KyDbSymbolTable::recordClass() const { return KyDbSymbolTableRecord::desc(); }

Qarn::ErrorStatus KyDbSymbolTable::findRecord(const KyChar* name, KyDbObjectId& recordId, bool getErasedRecord) const {
  recordId = KyDbObjectId::kNull;
  if (name == nullptr) return Qarn::eInvalidInput;
  const std::vector<KyDbObjectId>* candidates = m_index->candidates(name);
  if (candidates == nullptr) return Qarn::eKeyNotFound;
  for (KyDbObjectId id : *candidates) {
    auto* record = ky::db::peek<KyDbSymbolTableRecord>(id);
    // Index entries can be stale: after a rename from A to B the id is still listed under A, and
    // the name comparison drops it.
    if (record == nullptr || record->ownerId() != objectId() || !ky::equalsNoCase(record->nameConst(), name)) continue;
    if (!record->isErased()) {
      recordId = id;
      return Qarn::eOk;
    }
    // The first erased match is only a fallback, as a later live one wins. Erased 1 and live 2
    // give 2; erased 1 and erased 3 give 1 if erased records were asked for.
    if (getErasedRecord && recordId.isNull()) recordId = id;
  }
  return recordId.isNull() ? Qarn::eKeyNotFound : Qarn::eOk;
}

void KyDbSymbolTable::noteName(const KyChar* name, KyDbObjectId recordId) { m_index->add(name, recordId); }

Qarn::ErrorStatus KyDbSymbolTable::getAt(const KyChar* name, KyDbObjectId& recordId, bool getErasedRecord) const {
  recordId = KyDbObjectId::kNull;
  if (Qarn::ErrorStatus fault = ky::db::takeFault(HostCall::GetAt, objectId()); fault != Qarn::eOk) return fault;
  return findRecord(name, recordId, getErasedRecord);
}

Qarn::ErrorStatus KyDbSymbolTable::getAt(const KyChar* name, KyDbSymbolTableRecord*& record, KyDb::OpenMode mode,
                                         bool openErasedRecord) const {
  record = nullptr;
  KyDbObjectId id;
  Qarn::ErrorStatus status = getAt(name, id, openErasedRecord);
  // The flag is passed to the opening too, because the lookup may have returned an erased record.
  return status != Qarn::eOk ? status : kydbOpenObject(record, id, mode, openErasedRecord);
}

bool KyDbSymbolTable::has(const KyChar* name) const {
  KyDbObjectId id;
  return findRecord(name, id) == Qarn::eOk;
}

bool KyDbSymbolTable::has(KyDbObjectId recordId) const {
  auto* record = ky::db::peek<KyDbSymbolTableRecord>(recordId);
  return record != nullptr && !record->isErased() && record->ownerId() == objectId();
}

Qarn::ErrorStatus KyDbSymbolTable::add(KyDbSymbolTableRecord* record) {
  KyDbObjectId ignored;
  return add(ignored, record);
}

Qarn::ErrorStatus KyDbSymbolTable::add(KyDbObjectId& recordId, KyDbSymbolTableRecord* record) {
  return add(recordId, record, KyDbHandle());
}

Qarn::ErrorStatus KyDbSymbolTable::add(KyDbObjectId& recordId, KyDbSymbolTableRecord* record, KyDbHandle handle) {
  recordId = KyDbObjectId::kNull;
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  if (slot() == nullptr) return Qarn::eNotInDatabase;
  if (record == nullptr || *record->nameConst() == 0) return Qarn::eInvalidInput;
  // recordClass is virtual, so a typed table accepts only its own record class; the static_cast in
  // its getAt depends on this.
  if (!record->isKindOf(recordClass())) return Qarn::eNotThatKindOfClass;
  // has ignores erased records, so their names can be used again.
  if (has(record->nameConst())) return Qarn::eDuplicateKey;
  Qarn::ErrorStatus status = ky::db::addOwned(*this, record, recordId, true, handle);
  if (status != Qarn::eOk) return status;
  // List and index change only after addOwned succeeds, so a refused record leaves no trace in
  // either.
  m_records.push_back(recordId);
  m_index->add(record->nameConst(), recordId);
  return Qarn::eOk;
}

// Kept apart from newIterator so that typed tables, which build their own iterator class, meet the
// same planned fault.
Qarn::ErrorStatus KyDbSymbolTable::checkIteration() const {
  return ky::db::takeFault(HostCall::NewIterator, objectId());
}

Qarn::ErrorStatus KyDbSymbolTable::newIterator(KyDbSymbolTableIterator*& iterator, bool atBeginning,
                                               bool skipDeleted) const {
  iterator = nullptr;
  if (Qarn::ErrorStatus status = checkIteration(); status != Qarn::eOk) return status;
  iterator = new KyDbSymbolTableIterator(m_records, atBeginning, skipDeleted);
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbSymbolTableIterator::getRecordId(KyDbObjectId& id) const {
  id = current();
  return done() ? Qarn::eInvalidInput : Qarn::eOk;
}

Qarn::ErrorStatus KyDbSymbolTableIterator::getRecord(KyDbSymbolTableRecord*& record, KyDb::OpenMode mode,
                                                     bool openErasedRecord) const {
  record = nullptr;
  if (done()) return Qarn::eInvalidInput;
  return kydbOpenObject(record, current(), mode, openErasedRecord);
}
