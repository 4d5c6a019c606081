#pragma once

#include "host/db/KyDbDatabase.h"
#include "host/dxf/OpenTable.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace ky::dxf {

// The table records a file's entities name, by the exact bytes of the name: a drawing names the
// same few layers, linetypes and styles hundreds of thousands of times, so each spelling is
// looked up in the database once. Only names found are kept, since completing the drawing may
// still make a record the file lacked.
class FileNames {
 public:
  enum class Table { Layer, Linetype, TextStyle };

  // Readers on several threads each have their own names; the tables they look names up in do
  // not change while they read.
  explicit FileNames(const KyDbDatabase& database) : m_database(database) {}

  // The record of that name (the file's text, escapes and all), or null.
  KyDbObjectId find(Table table, std::string_view name);

 private:
  // The name lies in `m_spellings`: each reader keeps every name of the drawing's tables, in
  // entries kept small.
  struct Entry {
    std::uint64_t hash = 0;
    KyDbObjectId id;
    std::uint32_t begin = 0;
    std::uint32_t size = 0;
    bool isFree() const { return id.isNull(); }
  };

  // The last name found in each table: an entity's layer is asked for twice in a row, and
  // most entities have the same linetype.
  struct Recent {
    std::string name;
    KyDbObjectId id;
  };

  KyDbObjectId lookUp(Table table, std::string_view name) const;

  const KyDbDatabase& m_database;
  std::array<OpenTable<Entry>, 3> m_ids;
  std::string m_spellings;
  std::array<Recent, 3> m_recent;
};

// The other way, for saving: each record's name as the file spells it, converted once a save.
// The drawing stands still while it is written, and every entity names a layer.
class RecordNames {
 public:
  // Empty for a record that cannot be opened.
  const std::string& nameOf(KyDbObjectId id);

 private:
  struct Entry {
    std::uint64_t hash = 0;
    KyDbObjectId id;
    const std::string* name = nullptr;
    bool isFree() const { return name == nullptr; }
  };

  OpenTable<Entry> m_ids;
  // Apart from the table, so that a name stays where it is while the table grows.
  std::deque<std::string> m_names;
  std::string m_none;
};

}  // namespace ky::dxf
