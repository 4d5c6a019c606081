#pragma once

// Opening objects by id. Direct opens follow the read/write rules: many readers or one writer,
// refused with a status (never a crash) otherwise. Every open is paired with a close.

#include "host/db/KyDbObject.h"

class KyDbEntity;

Qarn::ErrorStatus kydbOpenKyDbObject(KyDbObject*& object, KyDbObjectId id, KyDb::OpenMode mode,
                                     bool openErasedObject = false);
Qarn::ErrorStatus kydbOpenKyDbEntity(KyDbEntity*& entity, KyDbObjectId id, KyDb::OpenMode mode,
                                     bool openErasedEntity = false);

// Opens and checks the class: eNotThatKindOfClass (and nothing open) when the object is not a T.
template <class T>
Qarn::ErrorStatus kydbOpenObject(T*& object, KyDbObjectId id, KyDb::OpenMode mode, bool openErased = false) {
  object = nullptr;
  KyDbObject* opened = nullptr;
  Qarn::ErrorStatus status = kydbOpenKyDbObject(opened, id, mode, openErased);
  if (status != Qarn::eOk) return status;
  object = T::cast(opened);
  if (object != nullptr) return Qarn::eOk;
  opened->close();
  return Qarn::eNotThatKindOfClass;
}

// Overloads by class, as callers expect them.
template <class T>
Qarn::ErrorStatus kydbOpenKyDbObject(T*& object, KyDbObjectId id, KyDb::OpenMode mode, bool openErasedObject = false) {
  return kydbOpenObject(object, id, mode, openErasedObject);
}
