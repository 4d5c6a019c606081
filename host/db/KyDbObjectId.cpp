/*
 * Answers from the id's slot at call time: handle and database need only a slot, erased state and
 * class also an object in it, and a null id yields defaults.
 */
#include "host/db/KyDbObjectId.h"

#include "host/db/KyDbObject.h"
#include "host/db/ObjectSlot.h"

bool KyDbObjectId::isValid() const { return m_slot != nullptr && m_slot->object != nullptr; }

bool KyDbObjectId::isErased() const { return isValid() && m_slot->object->isErased(); }

KyDbHandle KyDbObjectId::handle() const { return m_slot != nullptr ? m_slot->handle : KyDbHandle(); }

KyDbDatabase* KyDbObjectId::database() const { return m_slot != nullptr ? m_slot->database : nullptr; }

const KyRxClass* KyDbObjectId::objectClass() const { return isValid() ? m_slot->object->isA() : nullptr; }
