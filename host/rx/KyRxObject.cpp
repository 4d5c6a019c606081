/*
 * Answers class questions by following parent pointers until they run out.
 */
#include "host/db/KyRxObject.h"

bool KyRxClass::isDerivedFrom(const KyRxClass* other) const {
  // Starts at this class, so a class counts as derived from itself.
  for (const KyRxClass* c = this; c != nullptr; c = c->myParent()) {
    if (c == other) return true;
  }
  return false;
}

const KyRxClass* KyRxObject::desc() {
  static const KyRxClass rxClass(u"KyRxObject", nullptr);
  return &rxClass;
}
