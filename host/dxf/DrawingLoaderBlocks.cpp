#include "host/dxf/DrawingLoader.h"

namespace ky::dxf {

void DrawingLoader::ensureBlockTable() {
  if (!m_database->blockTableId().isNull()) return;
  KyDbObjectId id;
  auto* table = new KyDbBlockTable();
  if (m_database->addKyDbObject(id, table) == Qarn::eOk)
    table->close();
  else
    delete table;
}

// Files without block records (R12) name their blocks only in the BLOCKS section; the records
// are made as the blocks are read, and the two spaces when they are needed.
KyDbObjectId DrawingLoader::spaceBlock(const KyChar* name) {
  auto found = m_blocksByName.find(foldCase(name));
  if (found != m_blocksByName.end()) return found->second;
  ensureBlockTable();
  KyDbBlockTable* table = nullptr;
  KyDbObjectId id;
  if (m_database->getSymbolTable(table, KyDb::kForWrite) != Qarn::eOk) return id;
  auto* record = new KyDbBlockTableRecord();
  record->setName(name);
  if (table->add(id, record) == Qarn::eOk)
    record->close();
  else
    delete record;
  table->close();
  m_blocksByName[foldCase(name)] = id;
  return id;
}

// A block pairs with the record its owner group names; without one (R12), with the record of
// its name.
KyDbObjectId DrawingLoader::blockRecordFor(Record begin) {
  KyDbObjectId owner = ownerOf(begin);
  if (!owner.isNull() && owner.objectClass() && owner.objectClass()->isDerivedFrom(KyDbBlockTableRecord::desc()))
    return owner;
  std::u16string name = textOf(readText(begin.tags, Field::BlockName).value_or(""));
  return name.empty() ? KyDbObjectId::kNull : spaceBlock(name.c_str());
}

bool DrawingLoader::isDefined(KyDbObjectId blockId) {
  KyDbBlockTableRecord* block = nullptr;
  if (kydbOpenObject(block, blockId, KyDb::kForRead) != Qarn::eOk) return false;
  bool defined = !block->blockBeginTags().empty();
  block->close();
  return defined;
}

std::optional<DxfError> DrawingLoader::loadBlocks(const std::vector<Record>& records) {
  for (std::size_t next = 0; next < records.size();) {
    Record begin = records[next];
    if (begin.type() != "BLOCK") return errorAt(begin, "outside a block definition");
    std::size_t end = next + 1;
    while (end < records.size() && records[end].type() != "ENDBLK") ++end;
    KyDbObjectId blockId = blockRecordFor(begin);
    // A definition that names no block could only be merged into one it does not belong to.
    if (blockId.isNull()) return errorAt(begin, "has no name (group 2)");
    // Merging a second definition into the first would mix their entities and flags.
    if (isDefined(blockId)) {
      note(begin, "defines block " + printableQuoted(readText(begin.tags, Field::BlockName).value_or("")) +
                      " a second time; the first definition is kept and the second left out");
      next = end + 1;
      continue;
    }
    if (std::optional<DxfError> error = loadEntities(std::span(records).subspan(next + 1, end - next - 1), blockId))
      return error;
    KyDbBlockTableRecord* block = nullptr;
    if (kydbOpenObject(block, blockId, KyDb::kForWrite) == Qarn::eOk) {
      Point3 origin = readPoint(begin.tags, Field::Position).value_or(Point3{});
      block->setOrigin({origin.x, origin.y, origin.z});
      block->setComments(textOf(readText(begin.tags, Field::Description).value_or("")).c_str());
      block->setRecordFlags(static_cast<int>(readInteger(begin.tags, Field::BlockFlags).value_or(0)));
      block->setBlockBeginTags(takeRawTags(begin.tags));
      if (end < records.size()) block->setBlockEndTags(takeRawTags(records[end].tags));
      block->close();
    }
    next = end + 1;
  }
  return std::nullopt;
}

}  // namespace ky::dxf
