#include "host/dxf/FileNames.h"

#include "host/db/KyDbSymbolTable.h"
#include "host/dxf/DrawingLoader.h"
#include "host/dxf/DrawingWriter.h"

namespace ky::dxf {

KyDbObjectId FileNames::find(Table table, std::string_view name) {
  Ids& ids = m_ids[static_cast<std::size_t>(table)];
  if (auto found = ids.find(name); found != ids.end()) return found->second;
  KyDbObjectId id = lookUp(table, name);
  if (!id.isNull()) ids.emplace(std::string(name), id);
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
  if (auto found = m_names.find(id); found != m_names.end()) return found->second;
  KyDbSymbolTableRecord* record = nullptr;
  if (kydbOpenObject(record, id, KyDb::kForRead) != Qarn::eOk) return m_none;
  std::string name = fileText(record->nameConst());
  record->close();
  return m_names.emplace(id, std::move(name)).first->second;
}

}  // namespace ky::dxf
