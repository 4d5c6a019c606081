#pragma once

#include "host/db/KyDbDatabase.h"

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ky::dxf {

// The table records a file's entities name, by the exact bytes of the name: a drawing names the
// same few layers, linetypes and styles hundreds of thousands of times, so each spelling is
// looked up in the database once. Only names found are kept, since completing the drawing may
// still make a record the file lacked.
class FileNames {
 public:
  enum class Table { Layer, Linetype, TextStyle };

  explicit FileNames(const KyDbDatabase& database) : m_database(database) {}

  // The record of that name (the file's text, escapes and all), or null.
  KyDbObjectId find(Table table, std::string_view name);

 private:
  struct BytesHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>()(bytes); }
  };
  using Ids = std::unordered_map<std::string, KyDbObjectId, BytesHash, std::equal_to<>>;

  // The last name found in each table: an entity's layer is asked for twice in a row, and
  // most entities have the same linetype.
  struct Recent {
    std::string name;
    KyDbObjectId id;
  };

  KyDbObjectId lookUp(Table table, std::string_view name) const;

  const KyDbDatabase& m_database;
  std::array<Ids, 3> m_ids;
  std::array<Recent, 3> m_recent;
};

// The other way, for saving: each record's name as the file spells it, converted once a save.
// The drawing stands still while it is written, and every entity names a layer.
class RecordNames {
 public:
  // Empty for a record that cannot be opened.
  const std::string& nameOf(KyDbObjectId id);

 private:
  // Open addressing in one array, so that a lookup of a drawing's thousands of layers touches
  // one entry rather than a chain of nodes.
  struct Entry {
    KyDbObjectId id;
    const std::string* name = nullptr;
  };

  Entry& entryFor(KyDbObjectId id);
  void grow();

  std::vector<Entry> m_entries = std::vector<Entry>(256);
  std::size_t m_count = 0;
  std::deque<std::string> m_names;
  std::string m_none;
};

}  // namespace ky::dxf
