#pragma once

// Run-time class information, so that a caller can check what it holds before using it
// (`KyDbAttribute::cast(pObj)`, `id.objectClass()->isDerivedFrom(KyDbAttributeDefinition::desc())`).

#include "host/db/KyChar.h"

class KyRxClass {
 public:
  KyRxClass(const KyChar* name, const KyRxClass* parent) : m_name(name), m_parent(parent) {}
  KyRxClass(const KyRxClass&) = delete;
  KyRxClass& operator=(const KyRxClass&) = delete;

  const KyChar* name() const { return m_name; }
  const KyRxClass* myParent() const { return m_parent; }
  // True when this class is `other` or derived from it.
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

// The checked down-cast each class offers as `T::cast`.
template <class T>
T* kyrxCheckedCast(KyRxObject* object) {
  return object != nullptr && object->isKindOf(T::desc()) ? static_cast<T*>(object) : nullptr;
}
template <class T>
const T* kyrxCheckedCast(const KyRxObject* object) {
  return object != nullptr && object->isKindOf(T::desc()) ? static_cast<const T*>(object) : nullptr;
}

// Class information of a host class: desc, cast and isA.
#define KYRX_DECLARE_MEMBERS(Class)                                                             \
  static const KyRxClass* desc();                                                               \
  static Class* cast(KyRxObject* object) { return kyrxCheckedCast<Class>(object); }             \
  static const Class* cast(const KyRxObject* object) { return kyrxCheckedCast<Class>(object); } \
  const KyRxClass* isA() const override { return desc(); }

#define KYRX_DEFINE_MEMBERS(Class, Parent)                       \
  const KyRxClass* Class::desc() {                               \
    static const KyRxClass theClass(u"" #Class, Parent::desc()); \
    return &theClass;                                            \
  }
