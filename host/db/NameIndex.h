#pragma once

// The name lookup of a symbol table: folded name to the ids that ever had it. Entries are
// never removed; a lookup checks the record's current name, so renames and rollbacks need no
// bookkeeping.

#include <string>
#include <unordered_map>
#include <vector>

#include "host/db/KyDbObjectId.h"

namespace ky::db {

class NameIndex {
 public:
  void add(std::u16string_view name, KyDbObjectId id);
  const std::vector<KyDbObjectId>* candidates(std::u16string_view name) const;

 private:
  std::unordered_map<std::u16string, std::vector<KyDbObjectId>> m_ids;
};

}  // namespace ky::db
