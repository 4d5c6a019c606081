/*
 * Opens objects through a transaction and records what an abort will need. Each object touched
 * gets an entry in m_held, and its slot names the transaction holding it and whether for writing.
 * A write get saves the object's state first, and a created object is only marked, since undoing
 * it means erasing it.
 */
#include "host/db/FaultInjection.h"
#include "host/db/KyDbTransactionManager.h"
#include "host/db/ObjectSlot.h"

Qarn::ErrorStatus KyDbTransaction::getObject(KyDbObject*& object, KyDbObjectId id, KyDb::OpenMode mode,
                                             bool openErasedObject) {
  object = nullptr;
  if (m_state != State::Active) return Qarn::eTransactionEnded;
  if (m_manager.topTransaction() != this) return Qarn::eNotTopTransaction;
  if (!id.isValid()) return Qarn::eNullObjectId;
  if (id.database() != &m_manager.database()) return Qarn::eWrongDatabase;
  ky::db::HostCall form =
      mode == KyDb::kForWrite ? ky::db::HostCall::GetObjectForWrite : ky::db::HostCall::GetObjectForRead;
  // Runs before any hold is recorded, so a get that fails here leaves the slot and m_held
  // untouched.
  if (Qarn::ErrorStatus fault = ky::db::takeFault(ky::db::HostCall::GetObject, form, id); fault != Qarn::eOk) {
    return fault;
  }
  ky::db::ObjectSlot& slot = *id.slot();
  if (slot.object->isErased() && !openErasedObject) return Qarn::eWasErased;
  if (mode == KyDb::kForWrite) {
    if (slot.writer) return Qarn::eWasOpenedForWrite;
    saveBeforeWrite(slot);
  } else {
    holdForRead(slot);
  }
  object = slot.object.get();
  return Qarn::eOk;
}

void KyDbTransaction::saveBeforeWrite(ky::db::ObjectSlot& slot) {
  Held& held = m_held[&slot];
  // Only the first write get copies the state; a later copy would already contain changes that an
  // abort must undo.
  if (!held.saved && !held.created) held.saved = slot.object->cloneState();
  held.forWrite = true;
  slot.holder = this;
  slot.heldForWrite = true;
}

void KyDbTransaction::noteCreated(ky::db::ObjectSlot& slot) {
  Held& held = m_held[&slot];
  held.created = true;
  held.forWrite = true;
  slot.holder = this;
  slot.heldForWrite = true;
}

void KyDbTransaction::holdForRead(ky::db::ObjectSlot& slot) {
  Held& held = m_held[&slot];
  // Reading an object this transaction already holds must not downgrade its write hold.
  if (slot.holder == this) return;
  slot.holder = this;
  slot.heldForWrite = held.forWrite;
}
