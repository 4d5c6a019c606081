/*
 * Turns names into record ids while a drawing is read, and ids back into names while it is saved,
 * remembering each success so that the database is asked once. Reading tries the last name of the
 * table, then the hashed spellings, then the database; a failure is not remembered and is tried
 * again next time.
 */
#include "host/dxf/FileNames.h"

#include "host/db/KyDbSymbolTable.h"
#include "host/dxf/DrawingLoader.h"
#include "host/dxf/DrawingWriter.h"

#include <cstdint>
#include <functional>

namespace ky::dxf {

KyDbObjectId FileNames::find(Table table, std::string_view name) {
  Recent& recent = m_recent[static_cast<std::size_t>(table)];
  if (!recent.id.isNull() && recent.name == name) return recent.id;
  std::uint64_t hash = std::hash<std::string_view>()(name);
  OpenTable<Entry>& ids = m_ids[static_cast<std::size_t>(table)];
  Entry& entry = ids.find(
      hash, [&](const Entry& kept) { return std::string_view(m_spellings).substr(kept.begin, kept.size) == name; });
  KyDbObjectId id = entry.isFree() ? lookUp(table, name) : entry.id;
  if (id.isNull()) return id;
  // Offsets are 32 bits wide; past that limit a name is still resolved, just not added to the
  // table.
  if (entry.isFree() && m_spellings.size() + name.size() <= UINT32_MAX) {
    // Must come before the append, since the old size is where the name will begin: after "0",
    // "Walls" gets begin 1 and size 5.
    ids.add(entry, {hash, id, static_cast<std::uint32_t>(m_spellings.size()), static_cast<std::uint32_t>(name.size())});
    m_spellings.append(name);
  }
  recent.name.assign(name);
  recent.id = id;
  return id;
}

KyDbObjectId FileNames::lookUp(Table table, std::string_view name) const {
  KyDbObjectId tableId;
  switch (table) {
    case Table::Layer:
      tableId = m_database.layerTableId();
      break;
    case Table::Linetype:
      tableId = m_database.linetypeTableId();
      break;
    case Table::TextStyle:
      tableId = m_database.textStyleTableId();
      break;
  }
  KyDbSymbolTable* records = nullptr;
  KyDbObjectId id;
  if (tableId.isNull() || kydbOpenObject(records, tableId, KyDb::kForRead) != Qarn::eOk) return id;
  records->findRecord(textOf(name).c_str(), id);
  records->close();
  return id;
}

const std::string& RecordNames::nameOf(KyDbObjectId id) {
  // The multiplication spreads the slot's address into the high bits, and the shift folds them
  // back into the low ones.
  std::uint64_t mixed = (reinterpret_cast<std::uintptr_t>(id.slot()) >> 4) * 0x9E3779B97F4A7C15ull;
  std::uint64_t hash = mixed ^ (mixed >> 32);
  Entry& entry = m_ids.find(hash, [&](const Entry& kept) { return kept.id == id; });
  if (!entry.isFree()) return *entry.name;
  KyDbSymbolTableRecord* record = nullptr;
  if (kydbOpenObject(record, id, KyDb::kForRead) != Qarn::eOk) return m_none;
  // Converted before the record is closed, while its name can still be read.
  const std::string& name = m_names.emplace_back(fileText(record->nameConst()));
  record->close();
  m_ids.add(entry, {hash, id, &name});
  return name;
}

}  // namespace ky::dxf
