#include "host/dxf/DrawingLoader.h"
#include "host/dxf/DrawingWriter.h"
#include "host/dxf/GroupCode.h"
#include "host/dxf/PlotStyleNames.h"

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

}  // namespace

KyDbEntity* DrawingLoader::newEntity(Record record, const RecordFields& fields) {
  if (KyDbEntity* entity = newModelledEntity(record.type(), fields)) return entity;
  return new KyDbUnknownEntity(std::string(record.type()));
}

// Entities of the ENTITIES section live in the space their owner names (R12: paper space when
// group 67 says so).
KyDbObjectId DrawingLoader::blockOfTopLevel(Record record) {
  KyDbObjectId owner = ownerOf(record);
  if (!owner.isNull() && owner.objectClass() && owner.objectClass()->isDerivedFrom(KyDbBlockTableRecord::desc()))
    return owner;
  bool paper = readInteger(record.tags, Field::PaperSpace).value_or(0) == 1;
  return spaceBlock(paper ? KYDB_PAPER_SPACE : KYDB_MODEL_SPACE);
}

std::optional<DxfError> DrawingLoader::loadEntities(std::span<const Record> records, KyDbObjectId block) {
  for (std::size_t next = 0; next < records.size();) {
    KyDbObjectId target = block.isNull() ? blockOfTopLevel(records[next]) : block;
    if (std::optional<DxfError> error = loadEntity(records, next, target)) return error;
  }
  return std::nullopt;
}

std::optional<DxfError> DrawingLoader::loadEntity(std::span<const Record> records, std::size_t& next,
                                                  KyDbObjectId blockId) {
  Record record = records[next++];
  KyDbBlockTableRecord* block = nullptr;
  if (Qarn::ErrorStatus status = kydbOpenObject(block, blockId, KyDb::kForWrite); status != Qarn::eOk)
    return errorAt(record, "has no block to live in: " + toUtf8(qarnErrorStatusText(status)));
  RecordFields fields(record.tags);
  KyDbEntity* entity = newEntity(record, fields);
  KyDbObjectId id;
  Qarn::ErrorStatus status = block->appendKyDbEntity(id, entity, handleOf(record).value_or(KyDbHandle()));
  block->close();
  if (status != Qarn::eOk) {
    delete entity;
    return errorAt(record, "cannot be added to its block: " + toUtf8(qarnErrorStatusText(status)));
  }
  readEntityProperties(*entity, fields, m_names);
  noteIncomplete(*entity, fields);
  std::optional<DxfError> error;
  if (auto* reference = KyDbBlockReference::cast(entity)) {
    m_referencesToResolve.emplace_back(id, textOf(readText(fields, Field::BlockName).value_or("")));
    if (attributesFollow(fields)) error = loadAttributes(*reference, record, records, next);
  }
  keepTags(*entity, record);
  entity->close();
  return error;
}

std::optional<DxfError> DrawingLoader::loadAttributes(KyDbBlockReference& reference, Record owner,
                                                      std::span<const Record> records, std::size_t& next) {
  for (; next < records.size() && records[next].type() == "ATTRIB"; ++next) {
    Record record = records[next];
    auto* attribute = new KyDbAttribute();
    KyDbObjectId id;
    Qarn::ErrorStatus status = reference.appendAttribute(id, attribute, handleOf(record).value_or(KyDbHandle()));
    if (status != Qarn::eOk) {
      delete attribute;
      return errorAt(record, "cannot be added to its block reference: " + toUtf8(qarnErrorStatusText(status)));
    }
    RecordFields fields(record.tags);
    readEntityProperties(*attribute, fields, m_names);
    noteIncomplete(*attribute, fields);
    keepTags(*attribute, record);
    attribute->close();
  }
  if (next >= records.size() || records[next].type() != "SEQEND")
    return errorAt(owner, "has attributes that do not end with SEQEND");
  reference.setSequenceEndTags(takeRawTags(records[next++].tags));
  return std::nullopt;
}

void DrawingLoader::noteIncomplete(const KyDbEntity& entity, const RecordFields& fields) {
  if (entity.layerId().isNull() || entity.linetypeId().isNull() || readText(fields, Field::PlotStyle))
    m_entitiesToComplete.push_back(entity.objectId());
}

// Files without a layer or linetype table (R12) name records that only completing the drawing
// makes, and plot style names are known once the objects are read: entities take them now.
void DrawingLoader::completeEntities() {
  std::vector<PlotStyleName> plotStyles = plotStyleNames(*m_database);
  for (KyDbObjectId id : m_entitiesToComplete) {
    KyDbEntity* entity = nullptr;
    if (kydbOpenObject(entity, id, KyDb::kForWrite) != Qarn::eOk) continue;
    TagList kept = tagsOf(entity->rawTags());
    RecordFields tags(kept);
    if (entity->layerId().isNull() || entity->linetypeId().isNull()) readLayerAndLinetype(*entity, tags, m_names);
    if (std::optional<std::string_view> handle = readText(tags, Field::PlotStyle)) {
      if (const PlotStyleName* style = findPlotStyleByHandle(plotStyles, *handle))
        entity->setPlotStyleName(style->name.c_str(), false);
    }
    entity->close();
  }
}

void DrawingLoader::resolveReferences() {
  for (const auto& [referenceId, name] : m_referencesToResolve) {
    auto found = m_blocksByName.find(foldCase(name));
    KyDbBlockReference* reference = nullptr;
    if (found == m_blocksByName.end() || kydbOpenObject(reference, referenceId, KyDb::kForWrite) != Qarn::eOk) continue;
    reference->setBlockTableRecord(found->second);
    reference->close();
  }
}

}  // namespace ky::dxf
