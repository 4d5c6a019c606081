#include "host/dxf/FileNames.h"

#include "host/db/KyDbSymbolTable.h"
#include "host/dxf/DrawingLoader.h"
#include "host/dxf/DrawingWriter.h"

#include <cstdint>

namespace ky::dxf {

KyDbObjectId FileNames::find(Table table, std::string_view name) {
  Recent& recent = m_recent[static_cast<std::size_t>(table)];
  if (!recent.id.isNull() && recent.name == name) return recent.id;
  Ids& ids = m_ids[static_cast<std::size_t>(table)];
  auto found = ids.find(name);
  KyDbObjectId id = found != ids.end() ? found->second : lookUp(table, name);
  if (id.isNull()) return id;
  if (found == ids.end()) ids.emplace(std::string(name), id);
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
  Entry* entry = &entryFor(id);
  if (entry->name) return *entry->name;
  KyDbSymbolTableRecord* record = nullptr;
  if (kydbOpenObject(record, id, KyDb::kForRead) != Qarn::eOk) return m_none;
  m_names.push_back(fileText(record->nameConst()));
  record->close();
  if (2 * (m_count + 1) > m_entries.size()) {
    grow();
    entry = &entryFor(id);
  }
  *entry = {id, &m_names.back()};
  ++m_count;
  return m_names.back();
}

// The entry of the id, or the free one where it goes.
RecordNames::Entry& RecordNames::entryFor(KyDbObjectId id) {
  const std::size_t mask = m_entries.size() - 1;
  std::uint64_t mixed = (reinterpret_cast<std::uintptr_t>(id.slot()) >> 4) * 0x9E3779B97F4A7C15ull;
  for (std::size_t at = (mixed >> 32) & mask;; at = (at + 1) & mask) {
    Entry& entry = m_entries[at];
    if (!entry.name || entry.id == id) return entry;
  }
}

void RecordNames::grow() {
  std::vector<Entry> old(2 * m_entries.size());
  old.swap(m_entries);
  for (const Entry& entry : old) {
    if (entry.name) entryFor(entry.id) = entry;
  }
}

}  // namespace ky::dxf
