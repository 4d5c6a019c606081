#pragma once

// The name lookup of a symbol table: folded name to the ids that ever had it. Entries are
// never removed; a lookup checks the record's current name, so renames and rollbacks need no
// bookkeeping.

#include <cstddef>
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
  // Keys are folded names; an ASCII name is looked up as it is, folded while it is hashed and
  // compared, so that the lookups of a file's load make no string.
  static char16_t foldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }
  struct FoldedHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view name) const {
      std::size_t hash = 14695981039346656037ull;
      for (char16_t c : name) hash = (hash ^ foldAscii(c)) * 1099511628211ull;
      return hash;
    }
  };
  struct FoldedEqual {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const {
      if (a.size() != b.size()) return false;
      for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i])) return false;
      }
      return true;
    }
  };

  std::unordered_map<std::u16string, std::vector<KyDbObjectId>, FoldedHash, FoldedEqual> m_ids;
};

}  // namespace ky::db
