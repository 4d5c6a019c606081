#include "host/dxf/DrawingLoader.h"

#include "host/db/Slabs.h"
#include "host/dxf/AnnotativeData.h"
#include "host/dxf/DerivedGroups.h"
#include "host/dxf/GroupCode.h"
#include "host/dxf/GroupRelease.h"
#include "host/dxf/Parallel.h"
#include "host/dxf/RecordLayout.h"

#include <algorithm>

namespace ky::dxf {

namespace {

// Values held on the heap are freed from the file as soon as the database has them; the record's
// type stays, since the load still tells records apart by it.
void releaseHeapValues(std::span<Tag> tags) {
  for (Tag& tag : tags) {
    if (tag.code != 0 && tag.value.onHeap()) tag.value = TagValue();
  }
}

}  // namespace

// The groups are packed once, in a buffer each thread keeps for the next record unless it grew
// big, and copied out at their size.
db::RawTags takeRawTags(std::span<Tag> tags) {
  constexpr std::size_t kKeptPacking = std::size_t{64} << 10;
  thread_local db::RawTags packing;
  packing.clear();
  std::size_t bytes = 0;
  for (const Tag& tag : tags) {
    bytes += tag.value.size();
    packing.push_back(rawTagOf(tag));
  }
  releaseHeapValues(tags);
  db::RawTags packed(packing);
  if (bytes > kKeptPacking) packing = db::RawTags();
  return packed;
}

std::optional<KyDbHandle> handleIn(std::string_view text) { return KyDbHandle::fromText(trimBlanks(text)); }

ExtensionLink extensionLinkOf(std::span<const Tag> record) {
  // Starting at the record's size means no extension data: the tail is then empty and the raw tags
  // are the whole record.
  ExtensionLink link{record.size(), std::nullopt};
  bool inDictionaryGroup = false;
  for (std::size_t i = 1; i < record.size(); ++i) {
    const Tag& tag = record[i];
    // The first 1001 wins: in a record of 12 groups with 1001 at index 9, groups 0 to 8 are raw
    // tags and 9 to 11 extension data.
    if (tag.code == 1001 && link.xdataBegin == record.size()) link.xdataBegin = i;
    if (tag.code == 102) {
      // Any other 102, the closing brace included, ends the group, so a 360 elsewhere in the
      // record is not mistaken for the dictionary.
      inDictionaryGroup = trimBlanks(tag.value) == "{ACAD_XDICTIONARY";
    } else if (tag.code == 360 && inDictionaryGroup && !link.dictionary) {
      link.dictionary = tag.value.view();
    }
  }
  return link;
}

void keepRecordTags(KyDbObject& object, std::span<Tag> record, std::size_t xdataBegin,
                    std::optional<db::RawTags> derived) {
  object.setXData(takeRawTags(record.subspan(xdataBegin)));
  if (annotativeIn(object.xData()).value_or(false)) {
    if (auto* entity = KyDbEntity::cast(&object)) entity->setAnnotativeFlag(true);
    if (auto* style = KyDbTextStyleTableRecord::cast(&object)) style->setAnnotative(true);
  }
  if (derived) {
    releaseHeapValues(record.first(xdataBegin));
    object.setRawTags(std::move(*derived));
  } else {
    object.setRawTags(takeRawTags(record.first(xdataBegin)));
  }
}

void keepFileHandle(KyDbObject& object, std::optional<KyDbHandle> fileHandle) {
  if (!fileHandle || object.objectHandle() == *fileHandle) return;
  const db::RawTags& tags = object.rawTags();
  std::size_t index = 0;
  for (db::RawTag tag : tags) {
    if (tag.code == 100) return;
    if (tag.code == 5) {
      if (tag.derived) object.setRawTags(tags.withValueAt(index, fileHandle->text()));
      return;
    }
    ++index;
  }
}

// m_names is built from the database, so the class must go on declaring m_database before it.
DrawingLoader::DrawingLoader(DxfFile& file, DxfNotes* notes, std::optional<EntityPieces> pieces)
    : m_file(file),
      m_notes(notes),
      m_pieces(pieces),
      m_database(std::make_unique<KyDbDatabase>(false)),
      m_names(*m_database) {}

DxfResult<std::unique_ptr<KyDbDatabase>> DrawingLoader::load() {
  db::SlabScope slabs;
  m_database->setFileLayout({m_file.encoding == Encoding::Binary ? db::FileEncoding::Binary : db::FileEncoding::Text,
                             m_file.lineEnding == LineEnding::Lf ? db::FileLineEnding::Lf : db::FileLineEnding::CrLf});
  keepSections();
  // The records are found before anything is loaded, so that the reader's marks are given back
  // before the database grows; each section's go once it is loaded.
  std::vector<std::vector<Record>> records(m_file.sections.size());
  for (std::size_t i = 0; i < m_file.sections.size(); ++i) {
    const std::string& name = m_file.sections[i].name;
    if (name == "TABLES" || name == "BLOCKS" || name == "ENTITIES" || name == "OBJECTS")
      records[i] = recordsOf(m_file.sections[i]);
  }
  // The handle table takes its room once the marks are given back, not beside them.
  const std::size_t recordCount = m_file.handles.records.size();
  RecordMarksList().swap(m_file.handles.records);
  reserveFileHandles(recordCount);
  for (std::size_t i = 0; i < m_file.sections.size(); ++i) {
    const DxfSection& section = m_file.sections[i];
    m_blockNamesFinal = std::none_of(m_file.sections.begin() + static_cast<std::ptrdiff_t>(i), m_file.sections.end(),
                                     [](const DxfSection& later) { return later.name == "TABLES"; });
    std::optional<DxfError> error;
    if (section.name == "TABLES")
      error = loadTables(records[i]);
    else if (section.name == "BLOCKS")
      error = loadBlocks(records[i]);
    else if (section.name == "ENTITIES")
      error = loadEntities(records[i], KyDbObjectId::kNull, entityPieces(section));
    else if (section.name == "OBJECTS")
      error = loadObjects(records[i]);
    std::vector<Record>().swap(records[i]);
    if (error) return *error;
  }
  resolveReferences();
  linkDynamicBlocks();
  m_database->completeDrawing();
  completeEntities();
  applyHeader();
  if (std::optional<DxfError> error = loadHeader()) return *error;
  m_database->forgetGraphicsModified();
  clearGroups(m_file.groups);
  return std::move(m_database);
}

// Objects the database numbers itself must not take a handle the file still uses; and nearly
// every record becomes an object. The reader counted both.
void DrawingLoader::reserveFileHandles(std::size_t records) {
  m_database->setHandseed(KyDbHandle(m_file.handles.highest + 1));
  m_database->reserveObjects(records);
}

std::vector<DrawingLoader::Record> DrawingLoader::recordsOf(const DxfSection& section) {
  RecordStarts starts(m_file, section);
  std::vector<Record> records(starts.size());
  Tag* base = m_file.groups.data() + (section.tags.data() - m_file.groups.data());
  runOverStretches(records.size(), threadsFor(records.size(), kParallelGroups, kGroupsPerThread),
                   [&](std::size_t, std::size_t begin, std::size_t end) {
                     for (std::size_t i = begin; i < end; ++i) {
                       RecordSpan span = starts[i];
                       records[i] = Record{std::span<Tag>(base + span.begin, span.end - span.begin)};
                     }
                   });
  return records;
}

KyDbObjectId DrawingLoader::idOf(std::optional<KyDbHandle> handle) {
  KyDbObjectId id;
  // Passing true makes the id when the handle is new, so a record can point to one read later.
  if (handle && !handle->isNull()) m_database->getKyDbObjectId(id, true, *handle);
  return id;
}

std::optional<std::string_view> handleTextOf(std::span<const Tag> record) {
  int code = recordType(record) == "DIMSTYLE" ? 105 : 5;
  for (std::size_t i = 1; i < record.size() && record[i].code != 100; ++i) {
    if (record[i].code == code) return trimBlanks(record[i].value);
  }
  return std::nullopt;
}

std::optional<KyDbHandle> DrawingLoader::handleOf(Record record) {
  std::optional<std::string_view> text = handleTextOf(record.tags);
  return text ? KyDbHandle::fromText(*text) : std::nullopt;
}

std::optional<KyDbHandle> ownerHandleOf(std::span<const Tag> record) {
  RecordLayout layout(record);
  std::optional<std::size_t> owner = layout.find("", 330);
  return owner ? handleIn(record[*owner].value) : std::nullopt;
}

KyDbObjectId DrawingLoader::ownerOf(Record record) { return idOf(ownerHandleOf(record.tags)); }

Qarn::ErrorStatus DrawingLoader::add(KyDbObject* object, Record record, KyDbObjectId& id) {
  return m_database->addKyDbObject(id, object, handleOf(record).value_or(KyDbHandle()));
}

// The groups the database keeps for the object: all of them, extension data apart. Taken last,
// since they are moved out of the file.
void DrawingLoader::keepTags(KyDbObject& object, Record record) {
  ExtensionLink link = extensionLinkOf(record.tags);
  // The dictionary handle is a view into the record's values, so it must be resolved before
  // keepRecordTags frees them.
  if (link.dictionary) object.setExtensionDictionary(idOf(*link.dictionary));
  keepRecordTags(object, record.tags, link.xdataBegin);
}

DxfError DrawingLoader::errorAt(Record record, const std::string& message) const {
  const Tag& start = record.tags.front();
  // Also works once the record's groups are taken, because group 0 keeps its value.
  return m_file.errorAt(start, std::string(record.type()) + " " + message);
}

void DrawingLoader::note(Record record, const std::string& message) {
  if (m_notes) m_notes->push_back(errorAt(record, message));
}

}  // namespace ky::dxf
