#pragma once

// Entities and objects the database does not model, kept for the file: their type name and
// their raw tags (the common ones such as handle, owner, layer are modelled by the base
// classes; everything else stays in rawTags()). They sit in their block or in the database's
// object order like any other.

#include <string>

#include "host/db/KyDbEntity.h"

class KyDbUnknownEntity : public KyDbEntity {
 public:
  KyDbUnknownEntity() = default;
  explicit KyDbUnknownEntity(std::string typeName) : m_typeName(std::move(typeName)) {}
  KYDB_DECLARE_MEMBERS(KyDbUnknownEntity)

  const std::string& typeName() const { return m_typeName; }

 private:
  std::string m_typeName;  // the file's type name ("HATCH", "LWPOLYLINE", …)
};

class KyDbUnknownObject : public KyDbObject {
 public:
  KyDbUnknownObject() = default;
  explicit KyDbUnknownObject(std::string typeName) : m_typeName(std::move(typeName)) {}
  KYDB_DECLARE_MEMBERS(KyDbUnknownObject)

  const std::string& typeName() const { return m_typeName; }

 private:
  std::string m_typeName;  // "XRECORD", "LAYOUT", …
};
