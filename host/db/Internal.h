#pragma once

// The database layer's own access to objects, outside the open rules: reading an object the
// host itself needs, and writing one on behalf of a change to another (recorded by the
// transaction that records the cause, so that a rollback takes both back).

#include "host/db/KyDbObject.h"
#include "host/db/ObjectSlot.h"

class KyDbTransaction;

namespace ky::db {

KyDbObject* peekObject(KyDbObjectId id);

template <class T>
T* peek(KyDbObjectId id) {
  return T::cast(peekObject(id));
}

// The transaction that records writes to the object in `slot` (null for direct opens).
KyDbTransaction* recorderOf(const ObjectSlot* slot);

class InternalWrite {
 public:
  InternalWrite(const KyDbObject& cause, KyDbObjectId target);
  ~InternalWrite();
  InternalWrite(const InternalWrite&) = delete;
  InternalWrite& operator=(const InternalWrite&) = delete;

  KyDbObject* object() const { return m_object; }
  template <class T>
  T* as() const {
    return T::cast(m_object);
  }

 private:
  ObjectSlot* m_slot = nullptr;
  KyDbObject* m_object = nullptr;
};

// Adds `object` to the database of `owner`, owned by it, and records its creation with the
// transaction recording `owner`; an object already in that database without owner (a file
// reader adds objects with their handles first) and open for write is adopted. It stays open
// for write when `keepOpen`.
// A new object gets `handle` when one is given (a file's), else the next free one.
Qarn::ErrorStatus addOwned(const KyDbObject& owner, KyDbObject* object, KyDbObjectId& id, bool keepOpen,
                           KyDbHandle handle = KyDbHandle());

// Ends a direct write open the host made itself.
void closeInternally(KyDbObjectId id);

}  // namespace ky::db
