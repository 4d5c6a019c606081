/*
 * Reads and changes objects straight through their slots, without opening them. InternalWrite and
 * addOwned look up the transaction holding the causing object for write and report the change to
 * it.
 */
#include "host/db/Internal.h"

#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbTransactionManager.h"

namespace ky::db {

KyDbObject* peekObject(KyDbObjectId id) { return id.isNull() ? nullptr : id.slot()->object.get(); }

KyDbTransaction* recorderOf(const ObjectSlot* slot) {
  return slot != nullptr && slot->heldForWrite ? slot->holder : nullptr;
}

InternalWrite::InternalWrite(const KyDbObject& cause, KyDbObjectId target) {
  m_object = peekObject(target);
  if (m_object == nullptr) return;
  m_slot = target.slot();
  // Saved before the caller can reach the object, so that the transaction keeps its earlier state.
  if (KyDbTransaction* recorder = recorderOf(cause.slot())) recorder->saveBeforeWrite(*m_slot);
  // Counted, because several internal writes to one object may overlap.
  ++m_slot->internalWrites;
}

InternalWrite::~InternalWrite() {
  if (m_slot != nullptr) --m_slot->internalWrites;
}

Qarn::ErrorStatus addOwned(const KyDbObject& owner, KyDbObject* object, KyDbObjectId& id, bool keepOpen,
                           KyDbHandle handle) {
  id = KyDbObjectId::kNull;
  KyDbDatabase* database = owner.database();
  if (database == nullptr) return Qarn::eNotInDatabase;
  if (object == nullptr) return Qarn::eInvalidInput;
  // A file reader adds objects with their handles first; an owner then adopts them.
  bool adopting = object->slot() != nullptr;
  // Adoption needs an object of the same database that has no owner yet; another owner's object is
  // refused.
  if (adopting && (object->database() != database || !object->ownerId().isNull())) return Qarn::eAlreadyInDb;
  if (adopting && !object->isWriteEnabled()) return Qarn::eNotOpenForWrite;
  Qarn::ErrorStatus status = adopting ? Qarn::eOk : database->addKyDbObject(id, object, handle);
  if (status != Qarn::eOk) return status;
  // An adopted object did not pass through addKyDbObject, so its id is read here.
  id = object->objectId();
  object->setOwnerId(owner.objectId());
  if (KyDbTransaction* recorder = recorderOf(owner.slot())) recorder->noteCreated(*id.slot());
  if (!keepOpen) closeInternally(id);
  return Qarn::eOk;
}

void closeInternally(KyDbObjectId id) {
  if (!id.isNull()) id.slot()->writer = false;
}

}  // namespace ky::db
