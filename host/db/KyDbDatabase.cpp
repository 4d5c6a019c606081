/*
 * Gives objects their slots, handles and ids, and records changes under a rising count. An object
 * enters through addKyDbObject(), which finds or makes a slot, and place(), which notes the
 * change, hands the object to the slot and files it by kind. Slots sit in a deque that grows only
 * at its end, so the slot pointers in ids, the change record and the graphics list stay valid.
 * Whoever follows the drawing passes an earlier count to changedSince() and starts over when it
 * returns nothing.
 */
#include "host/db/KyDbDatabase.h"

#include <algorithm>

#include "host/db/FaultInjection.h"
#include "host/db/KyDbBlockTableRecord.h"
#include "host/db/KyDbDictionary.h"
#include "host/db/KyDbEntity.h"
#include "host/db/KyDbSymbolTables.h"
#include "host/db/KyDbTransactionManager.h"
#include "host/db/OpenObject.h"

KyDbDatabase::KyDbDatabase(bool buildDefaultDrawing) : m_transactions(std::make_unique<KyDbTransactionManager>(*this)) {
  // Even an empty database gets a count of its own here, and its change record starts at that
  // count.
  noteChange();
  if (buildDefaultDrawing) completeDrawing();
}

namespace {

constexpr std::size_t kChangesKept = 4096;

// The counter takes a cache line of its own: written for every object a load enters, it would
// otherwise share one with statics the threads reading the file's entities read for each of them,
// and the line would go back and forth between the cores.
struct alignas(64) ChangeCounter {
  std::uint64_t last = 0;
};

std::uint64_t nextChange() {
  static ChangeCounter counter;
  return ++counter.last;
}

}  // namespace

void KyDbDatabase::noteChange() {
  m_changeCount = nextChange();
  // With the record emptied and its start moved to the new count, changedSince() returns nothing
  // for an earlier count, which makes followers start over.
  m_changes.clear();
  m_changesFrom = m_changeCount;
}

void KyDbDatabase::noteChange(ky::db::ObjectSlot* slot) {
  m_changeCount = nextChange();
  if (slot == nullptr) return;
  // The older half goes: what follows the changes closely never needs it.
  if (m_changes.size() >= kChangesKept) {
    // At 4096 entries the first 2048 go, and m_changesFrom takes the count of the last one
    // dropped; it has to be read before the erase invalidates `kept`. A follower that had reached
    // exactly that count still gets a full answer, as it needs only later changes.
    auto kept = m_changes.begin() + kChangesKept / 2;
    m_changesFrom = std::prev(kept)->first;
    m_changes.erase(m_changes.begin(), kept);
  }
  m_changes.emplace_back(m_changeCount, slot);
}

std::optional<std::vector<KyDbObjectId>> KyDbDatabase::changedSince(std::uint64_t since) const {
  if (since < m_changesFrom) return std::nullopt;
  // Finds the first entry with a count above `since`: with entries at 11, 12 and 15, a `since` of
  // 12 yields only the object changed at 15.
  auto first = std::upper_bound(m_changes.begin(), m_changes.end(), since,
                                [](std::uint64_t count, const auto& change) { return count < change.first; });
  std::vector<KyDbObjectId> changed;
  for (auto it = first; it != m_changes.end(); ++it) changed.push_back(KyDbObjectId(it->second));
  return changed;
}

// Defined here, where KyDbTransactionManager is a complete type, because the unique_ptr that holds
// it must be able to delete it; the header only declares the class.
KyDbDatabase::~KyDbDatabase() = default;

void KyDbDatabase::forgetGraphicsModified() {
  for (ky::db::ObjectSlot* slot : m_graphicsModified) slot->graphicsModified = false;
  // Swapping with an empty vector also releases the memory, which clear() would keep.
  std::vector<ky::db::ObjectSlot*>().swap(m_graphicsModified);
}

Qarn::ErrorStatus KyDbDatabase::getSymbolTable(KyDbBlockTable*& table, KyDb::OpenMode mode) {
  return kydbOpenObject(table, m_blockTable, mode);
}

Qarn::ErrorStatus KyDbDatabase::getSymbolTable(KyDbLayerTable*& table, KyDb::OpenMode mode) {
  return kydbOpenObject(table, m_layerTable, mode);
}

Qarn::ErrorStatus KyDbDatabase::getSymbolTable(KyDbLinetypeTable*& table, KyDb::OpenMode mode) {
  return kydbOpenObject(table, m_linetypeTable, mode);
}

Qarn::ErrorStatus KyDbDatabase::getSymbolTable(KyDbTextStyleTable*& table, KyDb::OpenMode mode) {
  return kydbOpenObject(table, m_textStyleTable, mode);
}

namespace {

// Reads the table straight from its slot without opening it, so a lookup does not depend on how
// the table is open. Without a table the id stays as default-constructed.
KyDbObjectId findBlock(KyDbObjectId blockTableId, const KyChar* name) {
  auto* table = KyDbBlockTable::cast(blockTableId.isValid() ? blockTableId.slot()->object.get() : nullptr);
  KyDbObjectId id;
  if (table != nullptr) table->findRecord(name, id);
  return id;
}

}  // namespace

KyDbObjectId KyDbDatabase::modelSpaceId() const { return findBlock(m_blockTable, KYDB_MODEL_SPACE); }
KyDbObjectId KyDbDatabase::paperSpaceId() const { return findBlock(m_blockTable, KYDB_PAPER_SPACE); }

Qarn::ErrorStatus KyDbDatabase::setTextstyle(KyDbObjectId styleId) {
  if (!KyDbTextStyleTableRecord::cast(styleId.isValid() ? styleId.slot()->object.get() : nullptr)) {
    return Qarn::eNotThatKindOfClass;
  }
  m_header.textStyle = styleId;
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbDatabase::setClayer(KyDbObjectId layerId) {
  if (!KyDbLayerTableRecord::cast(layerId.isValid() ? layerId.slot()->object.get() : nullptr)) {
    return Qarn::eNotThatKindOfClass;
  }
  m_header.layer = layerId;
  return Qarn::eOk;
}

namespace {

// Both ends of the range are allowed, and a refused value leaves the setting as it was: a
// precision of 8 is stored, 9 gives eInvalidInput.
Qarn::ErrorStatus setWithin(int& setting, int value, int lowest, int highest) {
  if (value < lowest || value > highest) return Qarn::eInvalidInput;
  setting = value;
  return Qarn::eOk;
}

}  // namespace

Qarn::ErrorStatus KyDbDatabase::setLunits(int units) {
  return setWithin(m_header.units.lunits, units, KyDb::kUnitsScientific, KyDb::kUnitsFractional);
}

Qarn::ErrorStatus KyDbDatabase::setLuprec(int precision) { return setWithin(m_header.units.luprec, precision, 0, 8); }

Qarn::ErrorStatus KyDbDatabase::setAunits(int units) {
  return setWithin(m_header.units.aunits, units, KyDb::kDegrees, KyDb::kSurveyors);
}

Qarn::ErrorStatus KyDbDatabase::setAuprec(int precision) { return setWithin(m_header.units.auprec, precision, 0, 8); }

Qarn::ErrorStatus KyDbDatabase::getKyDbObjectId(KyDbObjectId& id, bool createIfNotFound, const KyDbHandle& handle) {
  id = KyDbObjectId::kNull;
  if (handle.isNull()) return Qarn::eNullObjectId;
  if (ky::db::ObjectSlot* slot = m_byHandle.find(handle.value())) {
    id = KyDbObjectId(slot);
    return Qarn::eOk;
  }
  if (!createIfNotFound) return Qarn::eNullObjectId;
  // This slot has a handle but no object yet. addKyDbObject() with the same handle later finds and
  // fills it, so ids given out in the meantime name that object.
  id = KyDbObjectId(&newSlot(handle));
  return Qarn::eOk;
}

void KyDbDatabase::setHandseed(KyDbHandle seed) {
  // With 80 as the highest handle, a seed of 5 becomes 81, while 200 is taken as it is.
  m_handseed = KyDbHandle(std::max(seed.value(), m_highestHandle + 1));
}

ky::db::ObjectSlot& KyDbDatabase::newSlot(KyDbHandle handle) {
  if (handle.isNull()) {
    handle = m_handseed;
    m_handseed = KyDbHandle(m_handseed.value() + 1);
  }
  ky::db::ObjectSlot& slot = m_slots.emplace_back();
  slot.database = this;
  slot.handle = handle;
  // The table is given the slot's index rather than its handle, so the handle must be stored in
  // the slot first.
  m_byHandle.insert(m_slots.size() - 1);
  ++m_allocations;
  m_highestHandle = std::max(m_highestHandle, handle.value());
  // A handle given by the caller can overtake the seed: with the seed at 5, handle 80 moves it to
  // 81, and the next automatic handle cannot collide.
  if (m_handseed.value() <= m_highestHandle) m_handseed = KyDbHandle(m_highestHandle + 1);
  return slot;
}

Qarn::ErrorStatus KyDbDatabase::addKyDbObject(KyDbObjectId& id, KyDbObject* object) {
  return addKyDbObject(id, object, KyDbHandle());
}

Qarn::ErrorStatus KyDbDatabase::addKyDbObject(KyDbObjectId& id, KyDbObject* object, KyDbHandle handle) {
  id = KyDbObjectId::kNull;
  if (object == nullptr) return Qarn::eInvalidInput;
  if (object->slot() != nullptr) return Qarn::eAlreadyInDb;
  ky::db::ObjectSlot* slot = nullptr;
  if (!handle.isNull()) {
    slot = m_byHandle.find(handle.value());
    // Only a slot that holds an object counts as a duplicate; an empty one was reserved by
    // getKyDbObjectId() and is filled now.
    if (slot != nullptr && slot->object != nullptr) return Qarn::eDuplicateKey;
  }
  if (slot == nullptr) slot = &newSlot(handle);
  return place(id, object, *slot);
}

Qarn::ErrorStatus KyDbDatabase::place(KyDbObjectId& id, KyDbObject* object, ky::db::ObjectSlot& slot) {
  noteChange(&slot);
  // From here the slot owns the object. The error returns in addKyDbObject() come earlier, so a
  // refused object stays with the caller.
  slot.object.reset(object);
  object->attachSlot(&slot);
  slot.writer = true;
  id = KyDbObjectId(&slot);
  adoptSpecialObject(object, id);
  return Qarn::eOk;
}

void KyDbDatabase::adoptSpecialObject(KyDbObject* object, KyDbObjectId id) {
  if (KyDbEntity::cast(object) != nullptr || KyDbSymbolTableRecord::cast(object) != nullptr) return;
  if (KyDbSymbolTable::cast(object) == nullptr) {
    m_objectOrder.push_back(id);
    return;
  }
  m_tableOrder.push_back(id);
  // The first table of each kind becomes the database's own; a later one is still listed in
  // m_tableOrder but does not replace it.
  if (KyDbBlockTable::cast(object) != nullptr && m_blockTable.isNull()) m_blockTable = id;
  if (KyDbLayerTable::cast(object) != nullptr && m_layerTable.isNull()) m_layerTable = id;
  if (KyDbLinetypeTable::cast(object) != nullptr && m_linetypeTable.isNull()) m_linetypeTable = id;
  if (KyDbTextStyleTable::cast(object) != nullptr && m_textStyleTable.isNull()) m_textStyleTable = id;
}

// The handles of objects whose creation was rolled back are free again only when every handle
// allocated since went to them; the ids stay valid, naming erased objects.
void KyDbDatabase::forgetCreated(const std::vector<ky::db::ObjectSlot*>& created, const ky::db::HandleState& before) {
  // Each new slot counts as an allocation, also one reserved for a bare handle. If the count went
  // from 10 to 13 and `created` has 3 slots, the handles are given back; at 14 nothing is changed.
  if (created.empty() || m_allocations - before.allocations != created.size()) return;
  for (ky::db::ObjectSlot* slot : created) {
    // The lookup makes sure the entry still names this slot before it is removed.
    if (m_byHandle.find(slot->handle.value()) == slot) m_byHandle.erase(slot->handle.value());
  }
  m_handseed = before.seed;
  m_highestHandle = before.highest;
  m_allocations = before.allocations;
}
