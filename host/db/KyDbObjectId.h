#pragma once

// The identifier of a database object: kept between user actions instead of open objects. It
// stays valid for the database's life, through erase and rollback.

#include <cstddef>
#include <functional>

#include "host/db/KyDbHandle.h"

class KyDbDatabase;
class KyRxClass;

namespace ky::db {
struct ObjectSlot;
}

class KyDbObjectId {
 public:
  static const KyDbObjectId kNull;

  KyDbObjectId() = default;
  explicit KyDbObjectId(ky::db::ObjectSlot* slot) : m_slot(slot) {}

  bool isNull() const { return m_slot == nullptr; }
  // True when the id names an object that exists (erased or not).
  bool isValid() const;
  bool isErased() const;
  KyDbHandle handle() const;
  KyDbDatabase* database() const;
  // The class of the object; null for a null id or one that names no object.
  const KyRxClass* objectClass() const;

  ky::db::ObjectSlot* slot() const { return m_slot; }

  bool operator==(const KyDbObjectId&) const = default;
  bool operator<(const KyDbObjectId& other) const { return std::less<>()(m_slot, other.m_slot); }

 private:
  ky::db::ObjectSlot* m_slot = nullptr;
};

inline const KyDbObjectId KyDbObjectId::kNull{};

template <>
struct std::hash<KyDbObjectId> {
  std::size_t operator()(const KyDbObjectId& id) const { return std::hash<void*>()(id.slot()); }
};
