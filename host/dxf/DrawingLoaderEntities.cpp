#include "host/db/FaultInjection.h"
#include "host/db/Slabs.h"
#include "host/dxf/DrawingLoader.h"
#include "host/dxf/DrawingWriter.h"
#include "host/dxf/GroupCode.h"
#include "host/dxf/GroupRelease.h"
#include "host/dxf/Parallel.h"
#include "host/dxf/PlotStyleNames.h"

#include <atomic>
#include <mutex>

namespace ky::dxf {

namespace {

bool isSubEntity(std::string_view type) { return type == "VERTEX" || type == "SEQEND"; }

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

}  // namespace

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

// Entities of the ENTITIES section live in model space or paper space: the one their owner group
// names, else the one group 67 names, never another block. A polyline's vertices and end go
// where it goes.
// Both are looked up once a section, when its first entity needs them.
KyDbObjectId DrawingLoader::spaceOfTopLevel(const PreparedEntity& prepared) {
  if (m_modelSpace.isNull() || m_paperSpace.isNull()) {
    m_modelSpace = spaceBlock(KYDB_MODEL_SPACE);
    m_paperSpace = spaceBlock(KYDB_PAPER_SPACE);
  }
  KyDbObjectId model = m_modelSpace;
  KyDbObjectId paper = m_paperSpace;
  KyDbObjectId owner = idOf(prepared.owner);
  if (owner == model || owner == paper) return owner;
  return prepared.onPaperSpace ? paper : model;
}

// A planned fault must fail the same call as it does on one thread.
EntityPieces DrawingLoader::entityPieces(const DxfSection& section) const {
  if (m_pieces) return *m_pieces;
  if (db::plannedFaultCount() > 0) return {};
  return {threadsFor(section.tags.size(), kParallelGroups, kGroupsPerThread)};
}

// The records are read in pieces ahead of their place in the database: the threads read pieces
// while the ones read before enter it here, in file order, each as soon as it and those before it
// are read. Ids, handles, owners and the first error are as reading the records one by one gives,
// since nothing that entering changes is read.
std::optional<DxfError> DrawingLoader::loadEntities(std::span<const Record> records, KyDbObjectId block,
                                                    EntityPieces pieces) {
  const std::vector<std::size_t> bounds = pieceBounds(records, pieces.records);
  const std::size_t count = bounds.size() - 1;
  // A piece is read at most this many pieces ahead of the one entering: what waits to enter stays
  // a few pieces for each thread.
  const std::size_t ahead = 2 * std::max<std::size_t>(pieces.threads, 1);
  std::vector<PreparedBatch> prepared(count);
  // Each reader takes names of its own for a piece and gives them back for the next reader.
  std::mutex namesMutex;
  std::vector<std::unique_ptr<FileNames>> idleNames;
  std::atomic<bool> failed = false;
  std::optional<DxfError> error;
  KyDbObjectId previous;
  m_modelSpace = m_paperSpace = KyDbObjectId::kNull;
  // The groups of the ENTITIES section are given back once their entities are in the database,
  // each with its own copy of them by then: in a big drawing they are a quarter of a load's
  // memory. A piece begins to be read only once the piece `ahead` before it has entered, so the
  // reader gives back that piece's groups, and then that piece's records, which nothing reads
  // again: the peak of a load comes as the last pieces enter.
  const bool releases = block.isNull();
  auto read = [&](std::size_t piece, FileNames& names) {
    db::SlabScope slabs;
    if (releases && piece >= ahead) {
      std::span<const Record> entered =
          records.subspan(bounds[piece - ahead], bounds[piece - ahead + 1] - bounds[piece - ahead]);
      std::span<Tag> first = entered.front().tags;
      std::span<Tag> last = entered.back().tags;
      releaseGroups(first.data(), last.data() + last.size());
      releasePages(entered.data(), entered.data() + entered.size());
    }
    if (failed) return;
    PreparedBatch& batch = prepared[piece];
    batch.begin = bounds[piece];
    batch.entities.resize(bounds[piece + 1] - bounds[piece]);
    preparePiece(records, bounds[piece], bounds[piece + 1], block.isNull(), names, batch);
  };
  auto enter = [&](std::size_t piece) {
    if (!error) error = enterBatch(records, prepared[piece], block, previous);
    failed = error.has_value();
    PreparedBatch().entities.swap(prepared[piece].entities);
  };
  if (pieces.threads <= 1) {
    for (std::size_t piece = 0; piece < count && !error; ++piece) {
      read(piece, m_names);
      enter(piece);
    }
    return error;
  }
  runInOrder(
      count, pieces.threads, ahead,
      [&](std::size_t piece) {
        std::unique_ptr<FileNames> names;
        {
          std::lock_guard<std::mutex> lock(namesMutex);
          if (!idleNames.empty()) {
            names = std::move(idleNames.back());
            idleNames.pop_back();
          }
        }
        if (!names) names = std::make_unique<FileNames>(*m_database);
        read(piece, *names);
        std::lock_guard<std::mutex> lock(namesMutex);
        idleNames.push_back(std::move(names));
      },
      enter);
  return error;
}

std::optional<DxfError> DrawingLoader::enterBatch(std::span<const Record> records, PreparedBatch& batch,
                                                  KyDbObjectId block, KyDbObjectId& previous) {
  for (std::size_t next = batch.begin; next < batch.end();) {
    // An entity whose type is empty is read one way from a binary file and another from the
    // ASCII file saved from it.
    if (trimBlanks(records[next].type()).empty()) {
      const Tag& start = records[next].tags.front();
      return m_file.errorAt(start, "an entity without a type (an empty group 0)");
    }
    KyDbObjectId target = block;
    if (target.isNull())
      target = isSubEntity(records[next].type()) && !previous.isNull() ? previous : spaceOfTopLevel(batch.at(next));
    previous = target;
    if (std::optional<DxfError> error = loadEntity(records, batch, next, target)) return error;
  }
  return std::nullopt;
}

std::optional<DxfError> DrawingLoader::loadEntity(std::span<const Record> records, PreparedBatch& batch,
                                                  std::size_t& next, KyDbObjectId blockId) {
  Record record = records[next];
  PreparedEntity& prepared = batch.at(next++);
  KyDbBlockTableRecord* block = nullptr;
  if (Qarn::ErrorStatus status = kydbOpenObject(block, blockId, KyDb::kForWrite); status != Qarn::eOk)
    return errorAt(record, "has no block to live in: " + toUtf8(qarnErrorStatusText(status)));
  KyDbEntity* entity = prepared.entity.get();
  KyDbObjectId id;
  Qarn::ErrorStatus status = block->appendKyDbEntity(id, entity, prepared.handle.value_or(KyDbHandle()));
  block->close();
  if (status != Qarn::eOk)
    return errorAt(record, "cannot be added to its block: " + toUtf8(qarnErrorStatusText(status)));
  prepared.entity.release();
  keepFileHandle(*entity, prepared.handle);
  if (prepared.incomplete) m_entitiesToComplete.push_back(id);
  std::optional<DxfError> error;
  if (auto* reference = KyDbBlockReference::cast(entity)) {
    // Once no block record is still to be read, a name found names its block for good: the
    // reference takes it now instead of being opened again when the drawing is complete.
    auto found = m_blockNamesFinal ? m_blocksByName.find(foldCase(prepared.blockName)) : m_blocksByName.end();
    if (found != m_blocksByName.end())
      reference->setBlockTableRecord(found->second);
    else
      m_referencesToResolve.emplace_back(id, std::move(prepared.blockName));
    if (prepared.attributesFollow) error = loadAttributes(*reference, record, records, batch, next);
  }
  if (prepared.extensionDictionary) entity->setExtensionDictionary(idOf(prepared.extensionDictionary));
  entity->close();
  return error;
}

std::optional<DxfError> DrawingLoader::loadAttributes(KyDbBlockReference& reference, Record owner,
                                                      std::span<const Record> records, PreparedBatch& batch,
                                                      std::size_t& next) {
  std::size_t count = 0;
  while (next + count < records.size() && records[next + count].type() == "ATTRIB") ++count;
  reference.reserveAttributes(count);
  for (; next < records.size() && records[next].type() == "ATTRIB"; ++next) {
    PreparedEntity& prepared = batch.at(next);
    auto* attribute = KyDbAttribute::cast(prepared.entity.get());
    KyDbObjectId id;
    Qarn::ErrorStatus status = reference.appendAttribute(id, attribute, prepared.handle.value_or(KyDbHandle()));
    if (status != Qarn::eOk)
      return errorAt(records[next], "cannot be added to its block reference: " + toUtf8(qarnErrorStatusText(status)));
    prepared.entity.release();
    keepFileHandle(*attribute, prepared.handle);
    if (prepared.incomplete) m_entitiesToComplete.push_back(id);
    if (prepared.extensionDictionary) attribute->setExtensionDictionary(idOf(prepared.extensionDictionary));
    attribute->close();
  }
  if (next >= records.size() || records[next].type() != "SEQEND")
    return errorAt(owner, "has attributes that do not end with SEQEND");
  reference.setSequenceEndTags(std::move(batch.at(next++).sequenceEnd));
  return std::nullopt;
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
    if (std::u16string plotStyle = plotStyleOf(tags, plotStyles); plotStyle != u"ByLayer")
      entity->setPlotStyleName(plotStyle.c_str(), false);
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
