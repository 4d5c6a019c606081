#pragma once

// The fields of an object that is not in a database, owned and copied with it.

#include <map>
#include <memory>
#include <string>
#include <string_view>

class KyDbField;

namespace ky::db {

class InMemoryFields {
 public:
  InMemoryFields();
  InMemoryFields(const InMemoryFields& other);
  InMemoryFields& operator=(const InMemoryFields&) = delete;
  ~InMemoryFields();

  KyDbField* find(std::u16string_view key) const;
  // Takes `field`, replacing (and deleting) one under the same key.
  void set(std::u16string_view key, KyDbField* field);
  bool remove(std::u16string_view key);
  bool empty() const { return m_fields.empty(); }

 private:
  std::map<std::u16string, std::unique_ptr<KyDbField>> m_fields;  // by folded key
};

}  // namespace ky::db
