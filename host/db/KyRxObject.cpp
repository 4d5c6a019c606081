/*
 * Answers class queries by walking parent links up to the root, whose null parent ends the walk.
 * Classes are compared by address, so each desc returns one static instance.
 */
#include "host/db/KyRxObject.h"

bool KyRxClass::isDerivedFrom(const KyRxClass* other) const {
  for (const KyRxClass* current = this; current != nullptr; current = current->m_parent) {
    if (current == other) return true;
  }
  return false;
}

const KyRxClass* KyRxObject::desc() {
  static const KyRxClass theClass(u"KyRxObject", nullptr);
  return &theClass;
}
