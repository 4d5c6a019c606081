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
  m_slotAndErased.setFlag(other.isErased());
}

KyDbObject& KyDbObject::operator=(const KyDbObject& other) {
  if (this == &other) return *this;
  m_data = other.m_data;
  m_slotAndErased.setFlag(other.isErased());
  return *this;
}

KyDbObjectId KyDbObject::objectId() const { return KyDbObjectId(slot()); }

void KyDbObject::attachSlot(ky::db::ObjectSlot* slot) { m_slotAndErased.setPointer(slot); }

Qarn::ErrorStatus KyDbObject::setOwnerId(KyDbObjectId ownerId) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  m_data.ownerId = ownerId;
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbObject::close() {
  if (slot() == nullptr) return Qarn::eOk;
  if (Qarn::ErrorStatus fault = ky::db::takeFault(HostCall::Close, objectId()); fault != Qarn::eOk) return fault;
  if (slot()->writer) {
    slot()->writer = false;
    slot()->database->noteChange(slot());
    return Qarn::eOk;
  }
  if (slot()->readers > 0) {
    --slot()->readers;
    return Qarn::eOk;
  }
  // An object a transaction holds is closed when the transaction ends.
  return slot()->holder != nullptr ? Qarn::eOk : Qarn::eNotOpen;
}

Qarn::ErrorStatus KyDbObject::upgradeOpen() {
  if (slot() == nullptr) return Qarn::eOk;
  if (Qarn::ErrorStatus fault = ky::db::takeFault(HostCall::UpgradeOpen, objectId()); fault != Qarn::eOk) return fault;
  if (slot()->writer) return Qarn::eWasOpenedForWrite;
  if (slot()->readers > 1) return Qarn::eHadMultipleReaders;
  if (slot()->readers == 1) {
    slot()->readers = 0;
    slot()->writer = true;
    return Qarn::eOk;
  }
  if (slot()->holder == nullptr) return Qarn::eNotOpen;
  if (slot()->heldForWrite) return Qarn::eWasOpenedForWrite;
  KyDbTransaction* top = slot()->database->transactionManager()->topTransaction();
  (top != nullptr ? top : slot()->holder)->saveBeforeWrite(*slot());
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbObject::downgradeOpen() {
  if (slot() == nullptr) return Qarn::eOk;
  if (Qarn::ErrorStatus fault = ky::db::takeFault(HostCall::DowngradeOpen, objectId()); fault != Qarn::eOk)
    return fault;
  if (slot()->writer) {
    slot()->writer = false;
    slot()->readers = 1;
    slot()->database->noteChange(slot());
    return Qarn::eOk;
  }
  if (slot()->holder != nullptr && slot()->heldForWrite) {
    slot()->heldForWrite = false;
    return Qarn::eOk;
  }
  return Qarn::eNotOpenForWrite;
}

bool KyDbObject::isReadEnabled() const {
  return slot() == nullptr || slot()->readers > 0 || slot()->writer || slot()->holder != nullptr;
}

bool KyDbObject::isWriteEnabled() const { return writeAccess() == Qarn::eOk; }

KyDb::OpenMode KyDbObject::openMode() const {
  if (isWriteEnabled()) return KyDb::kForWrite;
  return isReadEnabled() ? KyDb::kForRead : KyDb::kNotOpen;
}

Qarn::ErrorStatus KyDbObject::checkWritable() const {
  Qarn::ErrorStatus status = writeAccess();
  if (status == Qarn::eOk && slot() != nullptr) slot()->database->noteChange(slot());
  return status;
}

Qarn::ErrorStatus KyDbObject::writeAccess() const {
  if (slot() == nullptr || slot()->writer || slot()->internalWrites > 0) return Qarn::eOk;
  return slot()->holder != nullptr && slot()->heldForWrite ? Qarn::eOk : Qarn::eNotOpenForWrite;
}

void KyDbObject::setErasedInternal(bool erased) {
  m_slotAndErased.setFlag(erased);
  if (slot() != nullptr) slot()->database->noteChange(slot());
}

void KyDbObject::noteModified() {
  if (slot() == nullptr || slot()->graphicsModified) return;
  slot()->graphicsModified = true;
  slot()->database->noteGraphicsModified(*slot());
}

Qarn::ErrorStatus KyDbObject::erase(bool erasing) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  if (Qarn::ErrorStatus fault = ky::db::takeFault(HostCall::Erase, objectId()); fault != Qarn::eOk) return fault;
  if (erasing && isErased()) return Qarn::eWasErased;
  if (!erasing && !isErased()) return Qarn::eWasNotErased;
  m_slotAndErased.setFlag(erasing);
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
  if (slot() == nullptr) return Qarn::eNotInDatabase;
  if (!extensionDictionary().isNull() && !extensionDictionary().isErased()) return Qarn::eAlreadyInDb;
  KyDbObjectId id;
  auto* dictionary = new KyDbDictionary();
  Qarn::ErrorStatus status = ky::db::addOwned(*this, dictionary, id, false);
  if (status != Qarn::eOk) {
    delete dictionary;
    return status;
  }
  m_data.seldom.change().extensionDictionary = id;
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbObject::setExtensionDictionary(KyDbObjectId dictionaryId) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  if (dictionaryId != extensionDictionary()) m_data.seldom.change().extensionDictionary = dictionaryId;
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbObject::setXData(ky::db::RawTags tags) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  // The reader sets every object's, mostly to none.
  if (!tags.empty() || !xData().empty()) m_data.seldom.change().xData = std::move(tags);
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
