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

bool isSubEntity(std::string_view type) { return type == "VERTEX" || type == "SEQEND"; }

// Whether the entity is on the layer its group names; a layer the table lacks leaves it on 0.
bool isOnNamedLayer(const KyDbEntity& entity, const RecordFields& tags, FileNames& names) {
  std::optional<std::string_view> named = readText(tags, Field::Layer);
  if (!named) return true;
  if (KyDbObjectId found = names.find(FileNames::Table::Layer, *named); !found.isNull() && found == entity.layerId())
    return true;
  KyChar* layer = entity.layer();
  bool same = equalsNoCase(layer ? layer : u"", textOf(*named));
  kyutDelString(layer);
  return same;
}

// Whether the entity has the linetype its group names (ByLayer when there is none).
bool hasNamedLinetype(const KyDbEntity& entity, const RecordFields& tags, FileNames& names) {
  KyDbObjectId named = names.find(FileNames::Table::Linetype, readText(tags, Field::Linetype).value_or("ByLayer"));
  return !named.isNull() && named == entity.linetypeId();
}

// Adds a record made for the file to its table; null when the table refuses it.
template <class Table, class Record>
KyDbObjectId addRecord(KyDbDatabase& database, Record* record) {
  Table* table = nullptr;
  KyDbObjectId id;
  if (database.getSymbolTable(table, KyDb::kForWrite) != Qarn::eOk) {
    delete record;
    return id;
  }
  if (table->add(id, record) == Qarn::eOk)
    record->close();
  else
    delete record;
  table->close();
  return id;
}

bool attributesFollow(const RecordFields& tags) { return readInteger(tags, Field::AttributesFollow).value_or(0) == 1; }

}  // namespace

KyDbEntity* DrawingLoader::newEntity(Record record, const RecordFields& fields) {
  if (KyDbEntity* entity = newModelledEntity(record.type(), fields)) return entity;
  return new KyDbUnknownEntity(std::string(record.type()));
}

// Entities of the ENTITIES section live in model space or paper space: the one their owner group
// names, else the one group 67 names, never another block. A polyline's vertices and end go
// where it goes.
KyDbObjectId DrawingLoader::spaceOfTopLevel(Record record) {
  KyDbObjectId model = spaceBlock(KYDB_MODEL_SPACE);
  KyDbObjectId paper = spaceBlock(KYDB_PAPER_SPACE);
  KyDbObjectId owner = ownerOf(record);
  if (owner == model || owner == paper) return owner;
  return readInteger(record.tags, Field::PaperSpace).value_or(0) == 1 ? paper : model;
}

std::optional<DxfError> DrawingLoader::loadEntities(std::span<const Record> records, KyDbObjectId block) {
  KyDbObjectId previous;
  for (std::size_t next = 0; next < records.size();) {
    // An entity whose type is empty is read one way from a binary file and another from the
    // ASCII file saved from it.
    if (trimBlanks(records[next].type()).empty()) {
      const Tag& start = records[next].tags.front();
      return m_file.errorAt(start, "an entity without a type (an empty group 0)");
    }
    KyDbObjectId target = block;
    if (target.isNull())
      target = isSubEntity(records[next].type()) && !previous.isNull() ? previous : spaceOfTopLevel(records[next]);
    previous = target;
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
  const auto* text = KyDbText::cast(&entity);
  if (entity.layerId().isNull() || !isOnNamedLayer(entity, fields, m_names) ||
      !hasNamedLinetype(entity, fields, m_names) || readText(fields, Field::PlotStyle) ||
      (text && text->textStyle().isNull()))
    m_entitiesToComplete.push_back(entity.objectId());
}

// A layer the layer table lacks is made as the hosts make it, white and continuous, so that the
// entity stays on it.
KyDbObjectId DrawingLoader::addMissingLayer(const RecordFields& fields) {
  std::optional<std::string_view> name = readText(fields, Field::Layer);
  if (!name || trimBlanks(*name).empty()) return KyDbObjectId::kNull;
  auto* layer = new KyDbLayerTableRecord();
  layer->setName(textOf(*name).c_str());
  KyCmColor white;
  white.setColorIndex(7);
  layer->setColor(white);
  KyDbLinetypeTable* linetypes = nullptr;
  if (m_database->getSymbolTable(linetypes, KyDb::kForRead) == Qarn::eOk) {
    KyDbObjectId continuous;
    if (linetypes->getAt(u"Continuous", continuous) == Qarn::eOk) layer->setLinetypeObjectId(continuous);
    linetypes->close();
  }
  return addRecord<KyDbLayerTable>(*m_database, layer);
}

// A linetype the table lacks (its record lost in a damaged file) is made without dashes, so that
// the entity keeps the name it had.
KyDbObjectId DrawingLoader::addMissingLinetype(const RecordFields& fields) {
  std::optional<std::string_view> name = readText(fields, Field::Linetype);
  if (!name || trimBlanks(*name).empty()) return KyDbObjectId::kNull;
  auto* linetype = new KyDbLinetypeTableRecord();
  linetype->setName(textOf(*name).c_str());
  return addRecord<KyDbLinetypeTable>(*m_database, linetype);
}

// Files without a layer, linetype or style table (R12) name records that only completing the
// drawing makes, and plot style names are known once the objects are read: entities take them
// now. A text without a style group has the format's default style.
void DrawingLoader::completeEntities() {
  std::vector<PlotStyleName> plotStyles = plotStyleNames(*m_database);
  for (KyDbObjectId id : m_entitiesToComplete) {
    KyDbEntity* entity = nullptr;
    if (kydbOpenObject(entity, id, KyDb::kForWrite) != Qarn::eOk) continue;
    TagList kept = tagsOf(entity->rawTags());
    RecordFields tags(kept);
    readLayerAndLinetype(*entity, tags, m_names);
    if (!isOnNamedLayer(*entity, tags, m_names)) {
      if (KyDbObjectId layer = addMissingLayer(tags); !layer.isNull()) entity->setLayer(layer, false, true);
    }
    if (!hasNamedLinetype(*entity, tags, m_names)) {
      if (KyDbObjectId linetype = addMissingLinetype(tags); !linetype.isNull()) entity->setLinetype(linetype, false);
    }
    // Without a layer group an entity is on layer 0, which a file may only get once the drawing
    // is completed.
    if (entity->layerId().isNull()) {
      if (KyDbObjectId zero = m_names.find(FileNames::Table::Layer, "0"); !zero.isNull())
        entity->setLayer(zero, false, true);
    }
    if (auto* text = KyDbText::cast(entity); text && text->textStyle().isNull()) {
      std::optional<std::string_view> name = readText(tags, Field::Style);
      KyDbObjectId style = m_names.find(FileNames::Table::TextStyle, name ? *name : defaultTextStyle(tags));
      if (!style.isNull()) text->setTextStyle(style);
    }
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
