/*
 * Grants direct access to an object by recording a reader or the single writer in its slot.
 * Refusals are decided before the slot changes, so a failed open leaves nothing to close.
 */
#include "host/db/OpenObject.h"

#include "host/db/FaultInjection.h"
#include "host/db/KyDbEntity.h"
#include "host/db/ObjectSlot.h"

namespace {

// More readers than this at once means a caller forgot its closes.
constexpr int kMaxReaders = 256;

}  // namespace

// The pointer handed out is borrowed, as the slot keeps ownership.
Qarn::ErrorStatus kydbOpenKyDbObject(KyDbObject*& object, KyDbObjectId id, KyDb::OpenMode mode, bool openErasedObject) {
  object = nullptr;
  if (!id.isValid()) return Qarn::eNullObjectId;
  ky::db::HostCall form = mode == KyDb::kForWrite ? ky::db::HostCall::OpenForWrite : ky::db::HostCall::OpenForRead;
  if (Qarn::ErrorStatus fault = ky::db::takeFault(ky::db::HostCall::Open, form, id); fault != Qarn::eOk) return fault;
  ky::db::ObjectSlot& slot = *id.slot();
  // Erasure is tested before the open state, so an erased object under write reports eWasErased.
  if (slot.object->isErased() && !openErasedObject) return Qarn::eWasErased;
  if (slot.writer) return Qarn::eWasOpenedForWrite;
  if (mode == KyDb::kForWrite) {
    if (slot.readers > 0) return Qarn::eWasOpenedForRead;
    slot.writer = true;
  } else if (mode == KyDb::kForRead || mode == KyDb::kForNotify) {
    // Notify opens count as readers too; with 256 open, the next is refused.
    if (slot.readers >= kMaxReaders) return Qarn::eAtMaxReaders;
    ++slot.readers;
  } else {
    return Qarn::eInvalidInput;
  }
  object = slot.object.get();
  return Qarn::eOk;
}

Qarn::ErrorStatus kydbOpenKyDbEntity(KyDbEntity*& entity, KyDbObjectId id, KyDb::OpenMode mode, bool openErasedEntity) {
  return kydbOpenObject(entity, id, mode, openErasedEntity);
}
