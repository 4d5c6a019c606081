/*
 * Keeps named entries in insertion order in a vector, with a map from the case-folded name to the
 * position for lookup. Each change of the vector has to keep that map in step. Erased objects keep
 * their entries, but lookups and the count pass over them. Adding an object makes the dictionary
 * its owner and erases the one it replaces, while adding a bare id only records the name.
 */
#include "host/db/KyDbDictionary.h"

#include "host/db/FaultInjection.h"
#include "host/db/Internal.h"
#include "host/db/KyDbField.h"
#include "host/db/OpenObject.h"

KYDB_DEFINE_MEMBERS(KyDbDictionary, KyDbObject)

long KyDbDictionary::find(const KyChar* name) const {
  if (name == nullptr) return -1;
  auto it = m_positions.find(ky::foldCase(name));
  return it != m_positions.end() ? static_cast<long>(it->second) : -1;
}

// Needed after a removal, since every later entry moves down by one and its stored position would
// be wrong.
void KyDbDictionary::reindex() {
  m_positions.clear();
  for (std::size_t i = 0; i < m_entries.size(); ++i) m_positions[ky::foldCase(m_entries[i].name)] = i;
}

Qarn::ErrorStatus KyDbDictionary::findEntry(const KyChar* name, KyDbObjectId& id) const {
  id = KyDbObjectId::kNull;
  long position = find(name);
  if (position < 0 || m_entries[position].id.isErased()) return Qarn::eKeyNotFound;
  id = m_entries[position].id;
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbDictionary::getAt(const KyChar* name, KyDbObjectId& id) const {
  id = KyDbObjectId::kNull;
  // Only getAt() asks for a planned fault; has() goes to findEntry() directly and so does not use
  // one up.
  if (Qarn::ErrorStatus fault = ky::db::takeFault(ky::db::HostCall::GetAt, objectId()); fault != Qarn::eOk)
    return fault;
  return findEntry(name, id);
}

Qarn::ErrorStatus KyDbDictionary::getAt(const KyChar* name, KyDbObject*& object, KyDb::OpenMode mode) const {
  object = nullptr;
  KyDbObjectId id;
  Qarn::ErrorStatus status = getAt(name, id);
  return status != Qarn::eOk ? status : kydbOpenKyDbObject(object, id, mode);
}

bool KyDbDictionary::has(const KyChar* name) const {
  KyDbObjectId id;
  return findEntry(name, id) == Qarn::eOk;
}

std::uint32_t KyDbDictionary::numEntries() const {
  std::uint32_t count = 0;
  // Can be lower than entries().size(), which includes erased objects.
  for (const Entry& entry : m_entries) count += entry.id.isErased() ? 0 : 1;
  return count;
}

Qarn::ErrorStatus KyDbDictionary::setAt(const KyChar* name, KyDbObject* object, KyDbObjectId& id) {
  return setAt(name, object, id, KyDbHandle());
}

Qarn::ErrorStatus KyDbDictionary::setAt(const KyChar* name, KyDbObject* object, KyDbObjectId& id, KyDbHandle handle) {
  id = KyDbObjectId::kNull;
  if (name == nullptr || *name == 0 || object == nullptr) return Qarn::eInvalidInput;
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  if (slot() == nullptr) return Qarn::eNotInDatabase;
  // Comes before any change to the entries, so a failure leaves the dictionary's list as it was.
  Qarn::ErrorStatus status = ky::db::addOwned(*this, object, id, true, handle);
  if (status != Qarn::eOk) return status;
  long position = find(name);
  // Setting the same object again under its name must not erase it, hence the comparison of ids.
  if (position >= 0 && m_entries[position].id != id && !m_entries[position].id.isErased()) {
    ky::db::InternalWrite replaced(*this, m_entries[position].id);
    replaced.object()->setErasedInternal(true);
    // A replaced field takes its child fields with it.
    if (auto* field = replaced.as<KyDbField>()) field->setChildrenErased(true);
  }
  if (position >= 0) {
    // The entry keeps its place and takes the new spelling of the name; the folded key is the
    // same, so the map needs no change.
    m_entries[position] = Entry{name, id};
  } else {
    m_entries.push_back(Entry{name, id});
    m_positions[ky::foldCase(name)] = m_entries.size() - 1;
  }
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbDictionary::setAt(const KyChar* name, KyDbObjectId id) {
  if (name == nullptr || *name == 0 || id.isNull()) return Qarn::eInvalidInput;
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  long position = find(name);
  if (position >= 0) {
    // Unlike the setAt() that takes an object, this erases nothing and keeps the old spelling of
    // the name.
    m_entries[position].id = id;
    return Qarn::eOk;
  }
  m_entries.push_back(Entry{name, id});
  m_positions[ky::foldCase(name)] = m_entries.size() - 1;
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbDictionary::remove(const KyChar* name) {
  KyDbObjectId ignored;
  return remove(name, ignored);
}

Qarn::ErrorStatus KyDbDictionary::remove(const KyChar* name, KyDbObjectId& removedId) {
  removedId = KyDbObjectId::kNull;
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  long position = find(name);
  if (position < 0) return Qarn::eKeyNotFound;
  // Read before the entry is erased, and returned even if the object is itself erased.
  removedId = m_entries[position].id;
  m_entries.erase(m_entries.begin() + position);
  reindex();
  return Qarn::eOk;
}
