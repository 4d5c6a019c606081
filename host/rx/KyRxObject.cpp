#include "host/rx/KyRxObject.h"

bool KyRxClass::isDerivedFrom(const KyRxClass* other) const {
  for (const KyRxClass* c = this; c != nullptr; c = c->m_parent) {
    if (c == other) return true;
  }
  return false;
}

const KyRxClass* KyRxObject::desc() {
  static const KyRxClass rxClass(u"KyRxObject", nullptr);
  return &rxClass;
}
