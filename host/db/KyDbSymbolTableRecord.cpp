/*
 * Hands out a record's name in three forms, each subject to a planned fault, and changes name or
 * flags only after checkWritable agrees. A rename consults the owning table, so that live names
 * stay unique and the new one can be found.
 */
#include "host/db/FaultInjection.h"
#include "host/db/Internal.h"
#include "host/db/KyDbSymbolTable.h"

using ky::db::HostCall;

KYRX_DEFINE_MEMBERS(KyDbSymbolTableRecord, KyDbObject)

Qarn::ErrorStatus KyDbSymbolTableRecord::getName(KyChar*& name) const {
  name = nullptr;
  if (Qarn::ErrorStatus fault = ky::db::takeFault(HostCall::GetName, objectId()); fault != Qarn::eOk) return fault;
  name = kyutNewString(m_record.name);
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbSymbolTableRecord::getName(const KyChar*& name) const {
  name = nullptr;
  if (Qarn::ErrorStatus fault = ky::db::takeFault(HostCall::GetName, objectId()); fault != Qarn::eOk) return fault;
  name = m_record.name.c_str();
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbSymbolTableRecord::getName(KyString& name) const {
  if (Qarn::ErrorStatus fault = ky::db::takeFault(HostCall::GetName, objectId()); fault != Qarn::eOk) return fault;
  name = KyString(m_record.name);
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbSymbolTableRecord::setName(const KyChar* name) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  if (name == nullptr || *name == 0) return Qarn::eInvalidInput;
  // A record named before it joins a table has no owner to ask; the table's add checks for
  // duplicates later.
  if (auto* table = ky::db::peek<KyDbSymbolTable>(ownerId())) {
    KyDbObjectId other;
    // Finding the record itself is no conflict, so "Door" can become "DOOR".
    if (table->findRecord(name, other) == Qarn::eOk && other != objectId()) return Qarn::eDuplicateKey;
    table->noteName(name, objectId());
  }
  m_record.name = name;
  return Qarn::eOk;
}

bool KyDbSymbolTableRecord::isDependent() const {
  // Flags of 48 (32 + 16) make a record both resolved and dependent, whatever its name.
  return (m_record.flags & 16) != 0 || m_record.name.find(u'|') != std::u16string::npos;
}

Qarn::ErrorStatus KyDbSymbolTableRecord::setRecordFlags(int flags) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  m_record.flags = flags;
  return Qarn::eOk;
}
