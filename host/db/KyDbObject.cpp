/*
 * Keeps the open state, ownership, erasure and attached data of database objects. An object in a
 * database has a slot with its reader count, writer flag and transaction holder; one in memory has
 * none and is freely readable and writable. Mutators pass through checkWritable, which also
 * reports the coming change to the database. An object is opened either directly, counted in
 * readers or writer, or through a transaction, shown by holder and heldForWrite, and close,
 * upgradeOpen and downgradeOpen treat the direct state first.
 */
#include "host/db/KyDbObject.h"

#include "host/db/FaultInjection.h"
#include "host/db/InMemoryFields.h"
#include "host/db/Internal.h"
#include "host/db/KyDbAnnotativeObjectPE.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbDictionary.h"
#include "host/db/KyDbField.h"
#include "host/db/KyDbTransactionManager.h"

using ky::db::HostCall;

const KyRxClass* KyDbObject::desc() {
  static const KyRxClass theClass(u"KyDbObject", KyRxObject::desc());
  return &theClass;
}

KyDbObject::KyDbObject() = default;
KyDbObject::~KyDbObject() = default;

KyDbObject::KyDbObject(const KyDbObject& other) : KyRxObject(other), m_data(other.m_data) {
  if (other.m_inMemoryFields) m_inMemoryFields = std::make_unique<ky::db::InMemoryFields>(*other.m_inMemoryFields);
}

// The slot is not assigned, so the target keeps its own identity and open state. Everything in
// m_data is replaced, the owner id and erased flag included.
KyDbObject& KyDbObject::operator=(const KyDbObject& other) {
  if (this == &other) return *this;
  m_data = other.m_data;
  m_inMemoryFields.reset();
  if (other.m_inMemoryFields) m_inMemoryFields = std::make_unique<ky::db::InMemoryFields>(*other.m_inMemoryFields);
  return *this;
}

KyDbObjectId KyDbObject::objectId() const { return KyDbObjectId(m_slot); }

Qarn::ErrorStatus KyDbObject::setOwnerId(KyDbObjectId ownerId) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  m_data.ownerId = ownerId;
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbObject::close() {
  if (m_slot == nullptr) return Qarn::eOk;
  // The fault check comes before the state changes, so a close that fails here leaves the object
  // open as it was.
  if (Qarn::ErrorStatus fault = ky::db::takeFault(HostCall::Close, objectId()); fault != Qarn::eOk) return fault;
  // A call ends one opening only: with three readers, the object needs three calls to be fully
  // closed.
  if (m_slot->writer) {
    m_slot->writer = false;
    m_slot->database->noteChange(m_slot);
    return Qarn::eOk;
  }
  if (m_slot->readers > 0) {
    --m_slot->readers;
    return Qarn::eOk;
  }
  // An object a transaction holds is closed when the transaction ends.
  return m_slot->holder != nullptr ? Qarn::eOk : Qarn::eNotOpen;
}

Qarn::ErrorStatus KyDbObject::upgradeOpen() {
  if (m_slot == nullptr) return Qarn::eOk;
  if (Qarn::ErrorStatus fault = ky::db::takeFault(HostCall::UpgradeOpen, objectId()); fault != Qarn::eOk) return fault;
  if (m_slot->writer) return Qarn::eWasOpenedForWrite;
  // A writer must be alone. With exactly one reader, that reader is taken to be the caller and
  // becomes the writer; with two, the call is refused and nothing changes.
  if (m_slot->readers > 1) return Qarn::eHadMultipleReaders;
  if (m_slot->readers == 1) {
    m_slot->readers = 0;
    m_slot->writer = true;
    return Qarn::eOk;
  }
  if (m_slot->holder == nullptr) return Qarn::eNotOpen;
  if (m_slot->heldForWrite) return Qarn::eWasOpenedForWrite;
  // The innermost running transaction gets the slot before the write, even when an outer one holds
  // the object; the holder serves when none is running.
  KyDbTransaction* top = m_slot->database->transactionManager()->topTransaction();
  (top != nullptr ? top : m_slot->holder)->saveBeforeWrite(*m_slot);
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbObject::downgradeOpen() {
  if (m_slot == nullptr) return Qarn::eOk;
  if (Qarn::ErrorStatus fault = ky::db::takeFault(HostCall::DowngradeOpen, objectId()); fault != Qarn::eOk)
    return fault;
  if (m_slot->writer) {
    m_slot->writer = false;
    // The writer turns into one reader, so the caller still owes a close().
    m_slot->readers = 1;
    m_slot->database->noteChange(m_slot);
    return Qarn::eOk;
  }
  if (m_slot->holder != nullptr && m_slot->heldForWrite) {
    m_slot->heldForWrite = false;
    return Qarn::eOk;
  }
  return Qarn::eNotOpenForWrite;
}

bool KyDbObject::isReadEnabled() const {
  // Being held by a transaction is enough for reading, even with no direct reader.
  return m_slot == nullptr || m_slot->readers > 0 || m_slot->writer || m_slot->holder != nullptr;
}

bool KyDbObject::isWriteEnabled() const { return writeAccess() == Qarn::eOk; }

KyDb::OpenMode KyDbObject::openMode() const {
  if (isWriteEnabled()) return KyDb::kForWrite;
  return isReadEnabled() ? KyDb::kForRead : KyDb::kNotOpen;
}

// Not a plain query: success also notes a change in the database, so call it just before
// modifying. Use writeAccess or isWriteEnabled to ask without that effect.
Qarn::ErrorStatus KyDbObject::checkWritable() const {
  Qarn::ErrorStatus status = writeAccess();
  if (status == Qarn::eOk && m_slot != nullptr) m_slot->database->noteChange(m_slot);
  return status;
}

Qarn::ErrorStatus KyDbObject::writeAccess() const {
  // A nonzero internalWrites admits changes although nobody has the object open for write.
  if (m_slot == nullptr || m_slot->writer || m_slot->internalWrites > 0) return Qarn::eOk;
  return m_slot->holder != nullptr && m_slot->heldForWrite ? Qarn::eOk : Qarn::eNotOpenForWrite;
}

// Sets the flag without the write check, the state checks or the handling of a field's children
// that erase() has.
void KyDbObject::setErasedInternal(bool erased) {
  m_data.erased = erased;
  if (m_slot != nullptr) m_slot->database->noteChange(m_slot);
}

void KyDbObject::noteModified() {
  // The database is told once; further changes are not reported until the flag is cleared, as
  // KyDbEntity::recordGraphicsModified(false) does.
  if (m_slot == nullptr || m_slot->graphicsModified) return;
  m_slot->graphicsModified = true;
  m_slot->database->noteGraphicsModified(*m_slot);
}

Qarn::ErrorStatus KyDbObject::erase(bool erasing) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  if (Qarn::ErrorStatus fault = ky::db::takeFault(HostCall::Erase, objectId()); fault != Qarn::eOk) return fault;
  // Erasing twice, or restoring what isn't erased, is an error and not a silent success.
  if (erasing && m_data.erased) return Qarn::eWasErased;
  if (!erasing && !m_data.erased) return Qarn::eWasNotErased;
  m_data.erased = erasing;
  // A field owns its children: they go and come back with it, so that none outlives its owner.
  if (auto* field = KyDbField::cast(this)) field->setChildrenErased(erasing);
  noteModified();
  return Qarn::eOk;
}

KyRxObject* KyDbObject::queryX(const KyRxClass* protocolClass) const {
  if (protocolClass != KyDbAnnotativeObjectPE::desc()) return nullptr;
  return KyDbAnnotativeObjectPE::offeredBy(*this) ? KyDbAnnotativeObjectPE::instance() : nullptr;
}

Qarn::ErrorStatus KyDbObject::createExtensionDictionary() {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  // Needed besides checkWritable, which accepts an object in memory, where there is no database to
  // hold the dictionary.
  if (m_slot == nullptr) return Qarn::eNotInDatabase;
  // An erased dictionary doesn't block the call: a new one is made and its id replaces the old.
  if (!m_data.extensionDictionary.isNull() && !m_data.extensionDictionary.isErased()) return Qarn::eAlreadyInDb;
  KyDbObjectId id;
  auto* dictionary = new KyDbDictionary();
  Qarn::ErrorStatus status = ky::db::addOwned(*this, dictionary, id, false);
  if (status != Qarn::eOk) {
    // When adding fails, the dictionary still belongs to this method and must be freed here; after
    // success it must not be.
    delete dictionary;
    return status;
  }
  m_data.extensionDictionary = id;
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbObject::setExtensionDictionary(KyDbObjectId dictionaryId) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  m_data.extensionDictionary = dictionaryId;
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbObject::setXData(ky::db::RawTags tags) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  m_data.xData = std::move(tags);
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbObject::setRawTags(ky::db::RawTags tags) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  m_data.rawTags = std::move(tags);
  return Qarn::eOk;
}

// By default an attached field changes nothing; KyDbMText overrides this to take over the field's
// value.
void KyDbObject::fieldAttached(const KyChar*, KyDbField&) {}
