/*
 * Keeps fields in a map under case-folded keys, so that keys differing only in case share one
 * entry, and lends out pointers it still owns.
 */
#include "host/db/InMemoryFields.h"

#include "host/db/KyDbField.h"

namespace ky::db {

// Defined here because deleting a field needs the complete KyDbField, which the header only
// declares.
InMemoryFields::InMemoryFields() = default;
InMemoryFields::~InMemoryFields() = default;

InMemoryFields::InMemoryFields(const InMemoryFields& other) {
  for (const auto& [key, field] : other.m_fields) m_fields.emplace(key, std::make_unique<KyDbField>(*field));
}

KyDbField* InMemoryFields::find(std::u16string_view key) const {
  auto it = m_fields.find(foldCase(key));
  return it != m_fields.end() ? it->second.get() : nullptr;
}

void InMemoryFields::set(std::u16string_view key, KyDbField* field) { m_fields[foldCase(key)].reset(field); }

bool InMemoryFields::remove(std::u16string_view key) { return m_fields.erase(foldCase(key)) > 0; }

}  // namespace ky::db
