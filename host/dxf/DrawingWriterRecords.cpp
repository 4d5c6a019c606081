#include "host/dxf/DrawingWriter.h"

#include "host/db/FaultInjection.h"
#include "host/dxf/AnnotativeData.h"
#include "host/dxf/GroupCode.h"
#include "host/dxf/Parallel.h"

#include <memory>

namespace ky::dxf {

namespace {

// Entity lists of this length and more are written by several threads when the machine has them.
constexpr std::size_t kParallelEntities = 8192;
constexpr std::size_t kEntitiesPerThread = 4096;
constexpr std::size_t kEntitiesPerPiece = 512;

// Opens an object for read for the length of a scope; nothing when it cannot be opened.
template <class T>
class ReadOpen {
 public:
  explicit ReadOpen(KyDbObjectId id) {
    if (kydbOpenObject(m_object, id, KyDb::kForRead) != Qarn::eOk) m_object = nullptr;
  }
  ~ReadOpen() {
    if (m_object) m_object->close();
  }
  ReadOpen(const ReadOpen&) = delete;
  ReadOpen& operator=(const ReadOpen&) = delete;
  T* operator->() const { return m_object; }
  T* get() const { return m_object; }

 private:
  T* m_object = nullptr;
};

bool isLinetypeImplicitInR12(const KyDbSymbolTableRecord& record) {
  return KyDbLinetypeTableRecord::cast(&record) &&
         (equalsNoCase(record.nameConst(), u"ByLayer") || equalsNoCase(record.nameConst(), u"ByBlock"));
}

}  // namespace

void DrawingWriter::writeTables() {
  for (KyDbObjectId tableId : m_database.tableOrder()) writeTable(tableId);
}

void DrawingWriter::writeTable(KyDbObjectId tableId) {
  ReadOpen<KyDbSymbolTable> table(tableId);
  if (!table.get() || table->isErased() || (table->rawTags().empty() && isOlderThanR13())) return;
  TagList head = recordTags(*table.get());
  writeRecord(*table.get(), head);
  // Old files give their table records handles or not, all alike; a new record follows the others.
  std::optional<bool> keptHaveHandles;
  for (KyDbObjectId recordId : table->recordIds()) {
    ReadOpen<KyDbSymbolTableRecord> record(recordId);
    if (!record.get() || record->isErased()) continue;
    bool isNew = record->rawTags().empty();
    if (isNew && isOlderThanR13() && isLinetypeImplicitInR12(*record.get())) continue;
    if (!isNew && !keptHaveHandles) keptHaveHandles = keptHandle(*record.get()).has_value();
    TagList tags = recordTags(*record.get());
    if (isNew && isOlderThanR13() && !keptHaveHandles.value_or(true)) tags.erase(tags.begin() + 1);
    writeRecord(*record.get(), tags);
  }
  m_tags->write(0, "ENDTAB");
}

void DrawingWriter::writeBlocks() {
  ReadOpen<KyDbBlockTable> blocks(m_database.blockTableId());
  if (!blocks.get()) return;
  for (KyDbObjectId blockId : blocks->recordIds()) writeBlock(blockId);
}

// Model space and the paper space of the active layout keep their entities in ENTITIES.
void DrawingWriter::writeBlock(KyDbObjectId blockId) {
  ReadOpen<KyDbBlockTableRecord> block(blockId);
  if (!block.get() || block->isErased()) return;
  // Old files have no BLOCK for the spaces; a block with entities is always written.
  bool isSpace = blockId == m_database.modelSpaceId() || blockId == m_database.paperSpaceId();
  if (block->blockBeginTags().empty() && isOlderThanR13() && (isSpace || block->entityIds().empty())) return;
  bool isNew = block->blockBeginTags().empty();
  TagList begin =
      isNew ? newRecord(*block.get(), "BLOCK", {"AcDbEntity", "AcDbBlockBegin"}) : tagsOf(block->blockBeginTags());
  writeText(begin, Field::BlockName, fileText(block->nameConst()));
  // A new definition with attribute definitions says so, or other programs miss them.
  int flags = block->recordFlags() | (isNew && block->hasAttributeDefinitions() ? 2 : 0);
  if (isNew || readInteger(begin, Field::BlockFlags).value_or(0) != flags)
    writeInteger(begin, Field::BlockFlags, flags);
  if (isNew) writePoint(begin, Field::Position, {block->origin().x, block->origin().y, block->origin().z});
  m_tags->write(begin);
  if (!isSpace) writeEntities(block->entityIds());
  TagList end = block->blockEndTags().empty() ? newRecord(*block.get(), "ENDBLK", {"AcDbEntity", "AcDbBlockEnd"})
                                              : tagsOf(block->blockEndTags());
  m_tags->write(end);
}

void DrawingWriter::writeEntitiesSection() {
  for (KyDbObjectId space : {m_database.modelSpaceId(), m_database.paperSpaceId()}) {
    ReadOpen<KyDbBlockTableRecord> block(space);
    if (block.get()) writeEntities(block->entityIds());
  }
}

void DrawingWriter::writeEntities(const std::vector<KyDbObjectId>& ids) {
  if (writesInPieces(ids.size())) {
    writeEntitiesInPieces(ids);
    return;
  }
  writeEntityRange(ids);
}

// A piece stops at the first entity it cannot write.
void DrawingWriter::writeEntityRange(std::span<const KyDbObjectId> ids) {
  for (KyDbObjectId id : ids) {
    writeEntity(id);
    if (m_pieceNeedsNewHandle) return;
    startPartWhenFull();
  }
}

// Planned host-call faults are taken in call order, which only one thread keeps.
bool DrawingWriter::writesInPieces(std::size_t entities) const {
  if (m_isPiece || ky::db::plannedFaultCount() > 0 || entities < 2) return false;
  return m_entityPieces ? *m_entityPieces > 1 : threadsFor(entities, kParallelEntities, kEntitiesPerThread) > 1;
}

// Threads write the pieces, in order, into parts of their own, which are taken over in order as
// they are done, so that a save writes the file while the rest is still being made. A piece with
// an entity that needs a new handle is written again here, so that new handles come out as they
// would from one thread.
void DrawingWriter::writeEntitiesInPieces(const std::vector<KyDbObjectId>& ids) {
  std::size_t pieces = m_entityPieces.value_or((ids.size() + kEntitiesPerPiece - 1) / kEntitiesPerPiece);
  pieces = std::min(pieces, ids.size());
  std::size_t threads = m_entityPieces.value_or(threadsFor(ids.size(), kParallelEntities, kEntitiesPerThread));
  auto rangeOf = [&](std::size_t i) {
    std::size_t begin = ids.size() * i / pieces;
    return std::span(ids).subspan(begin, ids.size() * (i + 1) / pieces - begin);
  };
  std::vector<std::unique_ptr<DrawingWriter>> writers(pieces);
  runInOrder(
      pieces, threads, 2 * threads,
      [&](std::size_t i) {
        writers[i] = std::unique_ptr<DrawingWriter>(new DrawingWriter(*this, Piece{}));
        writers[i]->writeEntityRange(rangeOf(i));
        writers[i]->takeProblem();
      },
      [&](std::size_t i) {
        std::unique_ptr<DrawingWriter> piece = std::move(writers[i]);
        if (piece->m_pieceNeedsNewHandle) {
          writeEntityRange(rangeOf(i));
          return;
        }
        takeProblem();
        if (!m_problem) m_problem = piece->m_problem;
        std::move(piece->m_parts.begin(), piece->m_parts.end(), std::back_inserter(m_parts));
        startPart();
        ++m_piecesWritten;
      });
}

void DrawingWriter::writeEntity(KyDbObjectId id) {
  ReadOpen<KyDbEntity> entity(id);
  if (!entity.get() || entity->isErased()) return;
  TagList tags = recordTags(*entity.get());
  writeDerivedHandles(*entity.get(), tags);
  patchEntity(*entity.get(), tags, PatchContext{m_names, m_plotStyles});
  writeRecord(*entity.get(), tags);
  auto* reference = KyDbBlockReference::cast(entity.get());
  if (!reference || reference->attributeIds().empty()) return;
  for (KyDbObjectId attributeId : reference->attributeIds()) writeEntity(attributeId);
  writeSequenceEnd(*reference);
}

// A derived handle or owner is the database's, which the file spelled the same.
void DrawingWriter::writeDerivedHandles(const KyDbObject& object, TagList& tags) {
  for (Tag& tag : tags) {
    if (tag.code == 100) return;
    if (!tag.value.isDerived()) continue;
    if (tag.code == 5)
      tag.value = handleOf(object.objectId());
    else if (tag.code == 330)
      tag.value = handleOf(object.ownerId());
  }
}

// A kept end goes out as it was read, without a copy to edit: nothing of it is modelled.
void DrawingWriter::writeSequenceEnd(const KyDbBlockReference& reference) {
  if (!reference.sequenceEndTags().empty()) {
    writeRaw(reference.sequenceEndTags());
    return;
  }
  TagList tags;
  tags.push_back({0, "SEQEND"});
  tags.push_back({5, newHandle()});
  if (writesSubclassMarkers()) {
    tags.push_back({330, handleOf(reference.objectId())});
    tags.push_back({100, "AcDbEntity"});
  }
  tags.push_back({8, nameOf(reference.layerId())});
  m_tags->write(tags);
}

void DrawingWriter::writeObjects() {
  for (KyDbObjectId id : m_database.objectOrder()) writeObject(id);
}

void DrawingWriter::writeObject(KyDbObjectId id) {
  ReadOpen<KyDbObject> object(id);
  if (!object.get() || object->isErased()) return;
  TagList tags = recordTags(*object.get());
  if (auto* dictionary = KyDbDictionary::cast(object.get())) writeDictionaryEntries(*dictionary, tags);
  if (auto* field = KyDbField::cast(object.get())) writeField(*field, tags);
  writeRecord(*object.get(), tags);
}

void DrawingWriter::writeRecord(const KyDbObject& object, TagList& tags) {
  linkExtensionDictionary(object, tags);
  m_tags->write(tags);
  std::optional<bool> annotative;
  if (auto* entity = KyDbEntity::cast(&object)) annotative = entity->annotativeFlag();
  if (auto* style = KyDbTextStyleTableRecord::cast(&object)) annotative = style->annotative();
  writeRaw(annotative ? withAnnotative(object.xData(), *annotative) : object.xData());
}

}  // namespace ky::dxf
