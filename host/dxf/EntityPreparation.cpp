#include "host/dxf/DerivedGroups.h"
#include "host/dxf/DrawingLoader.h"
#include "host/dxf/GroupCode.h"
#include "host/dxf/Parallel.h"

#include <algorithm>

namespace ky::dxf {

namespace {

KyDbEntity* newModelledEntity(std::string_view type, const RecordFields& tags) {
  if (type == "TEXT") return new KyDbText();
  if (type == "ATTDEF") return new KyDbAttributeDefinition();
  if (type == "MTEXT") return new KyDbMText();
  if (type == "LINE") return new KyDbLine();
  if (type == "CIRCLE") return new KyDbCircle();
  if (type == "ARC") return new KyDbArc();
  if (type == "LWPOLYLINE") return new KyDbPolyline();
  if (type == "INSERT") {
    bool isArray = readInteger(tags, Field::Columns).value_or(1) > 1 || readInteger(tags, Field::Rows).value_or(1) > 1;
    for (const Tag& tag : tags.tags())
      isArray = isArray || (tag.code == 100 && trimBlanks(tag.value) == "AcDbMInsertBlock");
    return isArray ? new KyDbMInsertBlock() : new KyDbBlockReference();
  }
  return nullptr;
}

bool attributesFollow(const RecordFields& tags) { return readInteger(tags, Field::AttributesFollow).value_or(0) == 1; }

// What completing the drawing settles: a layer, linetype or text style its tables lack (R12
// files have none) and plot style names, known once the objects are read.
bool isIncomplete(const KyDbEntity& entity, const RecordFields& fields, FileNames& names) {
  const auto* text = KyDbText::cast(&entity);
  return entity.layerId().isNull() || !isOnNamedLayer(entity, fields, names) ||
         !hasNamedLinetype(entity, fields, names) || readText(fields, Field::PlotStyle) ||
         readText(fields, Field::PlotStyleType) || (text && text->textStyle().isNull());
}

// A piece ends only where an entity begins, never among a reference's attributes and their
// SEQEND: the entity with all it owns is read on one thread.
bool beginsEntity(const DrawingLoader::Record& record) {
  return record.type() != "ATTRIB" && record.type() != "SEQEND";
}

}  // namespace

KyDbEntity* newEntity(std::string_view type, const RecordFields& fields) {
  if (KyDbEntity* entity = newModelledEntity(type, fields)) return entity;
  return new KyDbUnknownEntity(std::string(type));
}

std::vector<std::size_t> DrawingLoader::pieceBounds(std::span<const Record> records, std::size_t perPiece) {
  std::vector<std::size_t> bounds{0};
  while (bounds.back() < records.size()) {
    std::size_t end = std::min(records.size(), bounds.back() + std::max<std::size_t>(perPiece, 1));
    while (end < records.size() && !beginsEntity(records[end])) ++end;
    bounds.push_back(end);
  }
  return bounds;
}

// The records are walked as loadEntities walks them, so that each is read as what it becomes
// there; the walk stops where the load stops with an error.
void DrawingLoader::preparePiece(std::span<const Record> records, std::size_t begin, std::size_t end, bool topLevel,
                                 FileNames& names, PreparedBatch& batch) const {
  DerivedGroups derived;
  for (std::size_t next = begin; next < end;) {
    if (records[next].type().empty()) return;
    PreparedEntity& prepared = batch.at(next) = prepareEntity(records[next], false, topLevel, names, derived);
    ++next;
    if (!prepared.attributesFollow) continue;
    const std::optional<std::string> owner = prepared.handleText;
    for (; next < end && records[next].type() == "ATTRIB"; ++next)
      batch.at(next) = prepareEntity(records[next], true, false, names, derived, owner);
    if (next >= end || records[next].type() != "SEQEND") return;
    batch.at(next).sequenceEnd = takeRawTags(records[next].tags);
    ++next;
  }
}

// The entity gets the defaults the database gives an entity it adds, for what its groups leave
// unset: what an entity added before its properties are read ends with. The header is applied
// once the entities are in, so there is no current text style yet to give a text without one.
DrawingLoader::PreparedEntity DrawingLoader::prepareEntity(Record record, bool asAttribute, bool topLevel,
                                                           FileNames& names, DerivedGroups& derived,
                                                           std::optional<std::string_view> owner) const {
  PreparedEntity prepared;
  RecordFields fields(record.tags);
  prepared.entity.reset(asAttribute ? new KyDbAttribute() : newEntity(record.type(), fields));
  KyDbEntity& entity = *prepared.entity;
  readEntityProperties(entity, fields, names);
  entity.applyDatabaseDefaults(*m_database);
  prepared.incomplete = isIncomplete(entity, fields, names);
  if (KyDbBlockReference::cast(&entity)) {
    prepared.blockName = textOf(readText(fields, Field::BlockName).value_or(""));
    prepared.attributesFollow = attributesFollow(fields);
  }
  std::optional<std::string_view> handleText = handleTextOf(record.tags);
  if (handleText) prepared.handle = KyDbHandle::fromText(*handleText);
  if (handleText && prepared.attributesFollow) prepared.handleText = std::string(*handleText);
  if (topLevel) {
    prepared.owner = ownerHandleOf(record.tags);
    prepared.onPaperSpace = readInteger(fields, Field::PaperSpace).value_or(0) == 1;
  }
  ExtensionLink link = extensionLinkOf(record.tags);
  if (link.dictionary) prepared.extensionDictionary = handleIn(*link.dictionary);
  std::optional<db::RawTags> kept;
  if (!prepared.incomplete) kept = derived.of(entity, record.tags.first(link.xdataBegin), fields, owner);
  keepRecordTags(entity, record.tags, link.xdataBegin, std::move(kept));
  return prepared;
}

}  // namespace ky::dxf
