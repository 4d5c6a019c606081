/*
 * Turns the TABLE records of a drawing into database symbol tables and their entries. loadTables
 * walks the records with one shared position, which loadTable moves past a whole table at a time,
 * so the two must agree on where it stands. Each table joins the database before its entries are
 * read, and each entry is filled and named before it joins its table. The small readers at the top
 * look up single groups by code and leave the defaults to their callers.
 */
#include "host/dxf/DrawingLoader.h"
#include "host/dxf/GroupCode.h"

namespace ky::dxf {

namespace {

// The first group 2 decides; a record without one gives an empty string, which newTableRecord
// replaces with a made-up name.
std::u16string nameOf(std::span<const Tag> tags) {
  for (const Tag& tag : tags) {
    if (tag.code == 2) return textOf(tag.value);
  }
  return {};
}

// Only the first group with the code is looked at, so a later repeat has no effect.
std::optional<std::int64_t> groupInteger(std::span<const Tag> tags, int code) {
  for (const Tag& tag : tags) {
    if (tag.code == code) return parseInteger(tag.value);
  }
  return std::nullopt;
}

std::optional<double> groupDouble(std::span<const Tag> tags, int code) {
  for (const Tag& tag : tags) {
    if (tag.code == code) return parseDouble(tag.value);
  }
  return std::nullopt;
}

// The result is a view, not a copy, so it must not outlive the record's tags.
std::optional<std::string_view> groupText(std::span<const Tag> tags, int code) {
  for (const Tag& tag : tags) {
    if (tag.code == code) return std::string_view(tag.value);
  }
  return std::nullopt;
}

KyDbSymbolTable* newTable(std::string_view name) {
  if (name == "LAYER") return new KyDbLayerTable();
  if (name == "LTYPE") return new KyDbLinetypeTable();
  if (name == "STYLE") return new KyDbTextStyleTable();
  if (name == "BLOCK_RECORD") return new KyDbBlockTable();
  return new KyDbOtherTable();
}

void readLayer(KyDbLayerTableRecord& layer, std::span<const Tag> tags) {
  KyCmColor color;
  // The sign carries the layer's on/off state and the magnitude its colour: -5 gives colour 5 and
  // a layer that is off, while a missing group gives 7 and a layer that is on.
  std::int64_t index = groupInteger(tags, 62).value_or(7);
  color.setColorIndex(static_cast<int>(index < 0 ? -index : index));
  if (std::optional<std::int64_t> rgb = groupInteger(tags, 420)) {
    // The casts keep the low eight bits after each shift: 1193046 is 0x123456 and splits into
    // 0x12, 0x34 and 0x56.
    color.setRGB(static_cast<std::uint8_t>(*rgb >> 16), static_cast<std::uint8_t>(*rgb >> 8),
                 static_cast<std::uint8_t>(*rgb));
    color.setTrueColorIndex(static_cast<std::int16_t>(index < 0 ? -index : index));
  }
  layer.setColor(color);
  layer.setIsOff(index < 0);
  layer.setIsPlottable(groupInteger(tags, 290).value_or(1) != 0);
  // Without a usable weight the setter is not called, and the layer keeps the one it was
  // constructed with.
  if (std::optional<KyDb::LineWeight> weight = lineWeightOf(groupInteger(tags, 370))) layer.setLineWeight(*weight);
}

void readTextStyle(KyDbTextStyleTableRecord& style, std::span<const Tag> tags) {
  style.setTextSize(groupDouble(tags, 40).value_or(0));
  style.setXScale(groupDouble(tags, 41).value_or(1));
  style.setObliquingAngle(radiansOf(groupDouble(tags, 50).value_or(0)));
  style.setFlagBits(static_cast<std::uint8_t>(groupInteger(tags, 71).value_or(0)));
  // Falls back on the style's own prior size, not on a fixed number as the groups above do.
  style.setPriorSize(groupDouble(tags, 42).value_or(style.priorSize()));
  style.setFileName(textOf(groupText(tags, 3).value_or("")).c_str());
  style.setBigFontFileName(textOf(groupText(tags, 4).value_or("")).c_str());
}

}  // namespace

std::optional<DxfError> DrawingLoader::loadTables(const std::vector<Record>& records) {
  for (std::size_t next = 0; next < records.size();) {
    if (records[next].type() != "TABLE") return errorAt(records[next], "outside a table");
    if (std::optional<DxfError> error = loadTable(records, next)) return error;
  }
  return std::nullopt;
}

// On success next stands just past the table's ENDTAB, where loadTables expects another TABLE.
std::optional<DxfError> DrawingLoader::loadTable(const std::vector<Record>& records, std::size_t& next) {
  Record head = records[next++];
  std::string name = toUtf8(nameOf(head.tags));
  KyDbSymbolTable* table = newTable(name);
  table->setTableName(name);
  KyDbObjectId tableId;
  if (Qarn::ErrorStatus status = add(table, head, tableId); status != Qarn::eOk) {
    // A table that could not be added still belongs to this method.
    delete table;
    return errorAt(head, "cannot be added: " + toUtf8(qarnErrorStatusText(status)));
  }
  for (; next < records.size() && records[next].type() != "ENDTAB"; ++next) {
    Record entry = records[next];
    KyDbSymbolTableRecord* record = newTableRecord(*table, entry);
    KyDbObjectId recordId;
    if (Qarn::ErrorStatus status = table->add(recordId, record, handleOf(entry).value_or(KyDbHandle()));
        status != Qarn::eOk) {
      // The refused entry is deleted, but the table is already in the database and is only closed.
      delete record;
      table->close();
      return errorAt(entry, "cannot be added to its table: " + toUtf8(qarnErrorStatusText(status)));
    }
    // Keyed by case-folded name, so a later block whose name folds the same replaces the earlier
    // one; linkDynamicBlocks walks this map.
    if (auto* block = KyDbBlockTableRecord::cast(record)) m_blocksByName[foldCase(block->nameConst())] = recordId;
    keepTags(*record, entry);
    record->close();
  }
  keepTags(*table, head);
  table->close();
  ++next;
  return std::nullopt;
}

// The table's class picks the entry's class, so a new kind of table needs a branch both here and
// in newTable.
KyDbSymbolTableRecord* DrawingLoader::newTableRecord(const KyDbSymbolTable& table, Record record) {
  KyDbSymbolTableRecord* entry = nullptr;
  if (KyDbLayerTable::cast(&table)) {
    auto* layer = new KyDbLayerTableRecord();
    readLayer(*layer, record.tags);
    entry = layer;
  } else if (KyDbLinetypeTable::cast(&table)) {
    auto* linetype = new KyDbLinetypeTableRecord();
    linetype->setComments(textOf(groupText(record.tags, 3).value_or("")).c_str());
    entry = linetype;
  } else if (KyDbTextStyleTable::cast(&table)) {
    auto* style = new KyDbTextStyleTableRecord();
    readTextStyle(*style, record.tags);
    entry = style;
  } else if (KyDbBlockTable::cast(&table)) {
    entry = new KyDbBlockTableRecord();
  } else {
    entry = new KyDbOtherTableRecord();
  }
  // Shape-file styles of old files have no name; the database needs one, the file keeps none.
  std::u16string name = nameOf(record.tags);
  // The counter is a member and rises before each use, so made-up names differ across tables too.
  entry->setName(name.empty() ? (u"*Unnamed" + toUtf16(std::to_string(++m_unnamedRecords))).c_str() : name.c_str());
  entry->setRecordFlags(static_cast<int>(groupInteger(record.tags, 70).value_or(0)));
  return entry;
}

}  // namespace ky::dxf
