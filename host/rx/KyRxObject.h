#pragma once

// Run-time class information for the objects the registry hands out, so that a caller can check
// what it got before using it (`KyRxDictionary::cast(kyrxSysRegistry()->at(...))`).

#include "host/rx/rxdefs.h"

class KyRxClass {
 public:
  KyRxClass(const KyChar* name, const KyRxClass* parent) : m_name(name), m_parent(parent) {}
  KyRxClass(const KyRxClass&) = delete;
  KyRxClass& operator=(const KyRxClass&) = delete;

  const KyChar* name() const { return m_name; }
  const KyRxClass* myParent() const { return m_parent; }
  bool isDerivedFrom(const KyRxClass* other) const;

 private:
  const KyChar* m_name;
  const KyRxClass* m_parent;
};

class KyRxObject {
 public:
  virtual ~KyRxObject() = default;

  static const KyRxClass* desc();
  static KyRxObject* cast(KyRxObject* object) { return object; }

  virtual const KyRxClass* isA() const { return desc(); }
  bool isKindOf(const KyRxClass* aClass) const { return isA()->isDerivedFrom(aClass); }
};

// The checked down-cast each registry class offers as `T::cast`.
template <class T>
T* kyrxCheckedCast(KyRxObject* object) {
  return object != nullptr && object->isKindOf(T::desc()) ? static_cast<T*>(object) : nullptr;
}
