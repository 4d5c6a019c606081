#pragma once

#include "host/db/KyDbAll.h"
#include "host/dxf/DxfDrawing.h"
#include "host/dxf/DxfFile.h"
#include "host/dxf/FileNames.h"
#include "host/dxf/RecordFields.h"

#include <memory>
#include <optional>
#include <unordered_map>

namespace ky::dxf {

class DerivedGroups;

// How the entities of the ENTITIES section are read: in pieces of at least `records` records (a
// piece ends where a new entity begins), on `threads` threads; the pieces enter the database on
// the calling thread, in file order, each as soon as it is read.
struct EntityPieces {
  std::size_t threads = 1;
  std::size_t records = 2048;
};

// A handle as a file writes it, blanks around it allowed.
std::optional<KyDbHandle> handleIn(std::string_view text);

// Builds a database from a checked file: what the editor edits becomes database objects with
// their properties, everything keeps its groups as raw tags (extension data apart), and handles
// and owners stay as the file has them. What it settles in a damaged file goes to the notes. The
// load takes the file's groups: a loaded file's groups are all empty.
class DrawingLoader {
 public:
  // By default the pieces are as the size of the section calls for: one thread for a small one.
  DrawingLoader(DxfFile& file, DxfNotes* notes, std::optional<EntityPieces> pieces = std::nullopt);
  DxfResult<std::unique_ptr<KyDbDatabase>> load();

  // One record of a section, its groups movable into the database.
  struct Record {
    std::span<Tag> tags;
    std::string_view type() const { return recordType(tags); }
  };

 private:
  std::vector<Record> recordsOf(const DxfSection& section);
  void reserveFileHandles(std::size_t records);
  void keepSections();
  std::optional<DxfError> loadHeader();
  void applyHeader();

  std::optional<DxfError> loadTables(const std::vector<Record>& records);
  std::optional<DxfError> loadTable(const std::vector<Record>& records, std::size_t& next);
  KyDbSymbolTableRecord* newTableRecord(const KyDbSymbolTable& table, Record record);

  std::optional<DxfError> loadBlocks(const std::vector<Record>& records);
  KyDbObjectId blockRecordFor(Record begin);
  bool isDefined(KyDbObjectId blockId);
  // An entity read before it enters the database: everything its record gives that needs no
  // id of the database, so that records are read on several threads.
  struct PreparedEntity {
    // Null for the SEQEND that ends a reference's attributes, whose groups are `sequenceEnd`.
    std::unique_ptr<KyDbEntity> entity;
    db::RawTags sequenceEnd;
    std::optional<KyDbHandle> handle;
    // The owner group and group 67 of an entity outside a block definition.
    std::optional<KyDbHandle> owner;
    bool onPaperSpace = false;
    std::optional<KyDbHandle> extensionDictionary;
    // What only completing the drawing can settle (see completeEntities).
    bool incomplete = false;
    // A block reference's block name, whether its attributes follow, and its handle as the file
    // spells it, which its attributes name as their owner.
    std::u16string blockName;
    bool attributesFollow = false;
    std::optional<std::string> handleText;
  };
  // Records of a piece read ahead, from `begin` on.
  struct PreparedBatch {
    std::size_t begin = 0;
    std::vector<PreparedEntity> entities;
    std::size_t end() const { return begin + entities.size(); }
    PreparedEntity& at(std::size_t record) { return entities[record - begin]; }
  };
  EntityPieces entityPieces(const DxfSection& section) const;
  std::optional<DxfError> loadEntities(std::span<const Record> records, KyDbObjectId block, EntityPieces pieces = {});
  // Where the pieces begin, and the end of the last; each ends where an entity begins.
  static std::vector<std::size_t> pieceBounds(std::span<const Record> records, std::size_t perPiece);
  std::optional<DxfError> enterBatch(std::span<const Record> records, PreparedBatch& batch, KyDbObjectId block,
                                     KyDbObjectId& previous);
  void preparePiece(std::span<const Record> records, std::size_t begin, std::size_t end, bool topLevel,
                    FileNames& names, PreparedBatch& batch) const;
  PreparedEntity prepareEntity(Record record, bool asAttribute, bool topLevel, FileNames& names, DerivedGroups& derived,
                               std::optional<std::string_view> owner = std::nullopt) const;
  std::optional<DxfError> loadEntity(std::span<const Record> records, PreparedBatch& batch, std::size_t& next,
                                     KyDbObjectId block);
  std::optional<DxfError> loadAttributes(KyDbBlockReference& reference, Record owner, std::span<const Record> records,
                                         PreparedBatch& batch, std::size_t& next);
  KyDbObjectId spaceOfTopLevel(const PreparedEntity& prepared);

  std::optional<DxfError> loadObjects(const std::vector<Record>& records);
  KyDbObject* newObject(Record record);
  void readDictionary(KyDbDictionary& dictionary, Record record);
  std::vector<KyDbObjectId> childrenOf(Record record);
  // A FIELD as read: its id, its group 0 (for the position of an error) and its children.
  struct FieldRead {
    KyDbObjectId id;
    const Tag& start;
    std::vector<KyDbObjectId> children;
  };
  std::optional<DxfError> checkFieldChildren(const std::vector<FieldRead>& fields);
  void resolveReferences();
  void completeEntities();
  KyDbObjectId addMissingLayer(const RecordFields& fields);
  KyDbObjectId addMissingLinetype(const RecordFields& fields);
  void linkDynamicBlocks();
  void ensureBlockTable();
  KyDbObjectId spaceBlock(const KyChar* name);

  // Handles of the file, as ids (made on first mention).
  KyDbObjectId idOf(std::optional<KyDbHandle> handle);
  KyDbObjectId idOf(std::string_view handleText) { return idOf(handleIn(handleText)); }
  KyDbObjectId ownerOf(Record record);
  static std::optional<KyDbHandle> handleOf(Record record);
  Qarn::ErrorStatus add(KyDbObject* object, Record record, KyDbObjectId& id);
  void keepTags(KyDbObject& object, Record record);
  DxfError errorAt(Record record, const std::string& message) const;
  void note(Record record, const std::string& message);

  DxfFile& m_file;
  DxfNotes* m_notes;
  std::optional<EntityPieces> m_pieces;
  std::unique_ptr<KyDbDatabase> m_database;
  std::unordered_map<std::u16string, KyDbObjectId> m_blocksByName;
  // Whether every block record is read: names are only added to m_blocksByName from then on,
  // never given another block.
  bool m_blockNamesFinal = false;
  FileNames m_names;
  std::vector<std::pair<KyDbObjectId, std::u16string>> m_referencesToResolve;
  std::vector<KyDbObjectId> m_entitiesToComplete;
  // The spaces of the ENTITIES section being entered.
  KyDbObjectId m_modelSpace;
  KyDbObjectId m_paperSpace;
  int m_unnamedRecords = 0;
};

// The handle a record's owner group (330 outside any subclass) names.
std::optional<KyDbHandle> ownerHandleOf(std::span<const Tag> record);

// Where a record's extension data begins, and the handle of the extension dictionary its
// {ACAD_XDICTIONARY group names.
struct ExtensionLink {
  std::size_t xdataBegin = 0;
  std::optional<std::string_view> dictionary;
};
ExtensionLink extensionLinkOf(std::span<const Tag> record);
// The groups an object keeps, moved out of the record: the extension data apart, the rest as
// raw tags, or `derived` in their place (see DerivedGroups.h); an annotative entity or text style
// is marked so.
void keepRecordTags(KyDbObject& object, std::span<Tag> record, std::size_t xdataBegin,
                    std::optional<db::RawTags> derived = std::nullopt);
// A derived handle stands for the object's own: where the database gave the object another than
// the file's (taken already, or zero), the file's text comes back.
void keepFileHandle(KyDbObject& object, std::optional<KyDbHandle> fileHandle);

// The entity a record of this type becomes (an unknown one for a type the database does not
// model); not yet in the database.
KyDbEntity* newEntity(std::string_view type, const RecordFields& fields);
// An entity's properties from its groups; the entity is open for write, in the database or not
// yet in one.
void readEntityProperties(KyDbEntity& entity, const RecordFields& fields, FileNames& names);
// The geometry of lines, arcs, circles, polylines and block references.
void readShapeProperties(KyDbEntity& entity, const RecordFields& fields);
// Layer and linetype only, for entities read before their table records existed.
void readLayerAndLinetype(KyDbEntity& entity, const RecordFields& fields, FileNames& names);
// Whether the entity is on the layer its groups name, and has the linetype they name.
bool isOnNamedLayer(const KyDbEntity& entity, const RecordFields& fields, FileNames& names);
bool hasNamedLinetype(const KyDbEntity& entity, const RecordFields& fields, FileNames& names);

// The style of a text without a style group: for a multi-line attribute the style of the text it
// embeds, which is what shows; else the format's default, "Standard".
std::string_view defaultTextStyle(const RecordFields& fields);

// The text of a record's handle, blanks apart.
std::optional<std::string_view> handleTextOf(std::span<const Tag> record);

// The groups as the database keeps them, their values moved out of the file.
db::RawTags takeRawTags(std::span<Tag> tags);

// The vertices of a lightweight polyline, in order.
std::vector<KyDbPolyline::Vertex> polylineVertices(std::span<const Tag> tags);

// Values of the file turned into the host's enumerations; out of their range, nothing (the
// database keeps its default).
std::optional<KyDb::LineWeight> lineWeightOf(std::optional<std::int64_t> value);
std::optional<KyDb::TextHorzMode> horizontalModeOf(std::optional<std::int64_t> value);
std::optional<KyDb::TextVertMode> verticalModeOf(std::optional<std::int64_t> value);

// Points of a record as the database holds them; a missing one is the fallback.
inline KyGePoint3d toPoint(const std::optional<Point3>& point, const KyGePoint3d& fallback = {}) {
  return point ? KyGePoint3d{point->x, point->y, point->z} : fallback;
}
inline KyGeVector3d toVector(const std::optional<Point3>& point, const KyGeVector3d& fallback) {
  return point ? KyGeVector3d{point->x, point->y, point->z} : fallback;
}

// Text of a file value as the database holds it: UTF-16, \U+XXXX escapes resolved.
std::u16string textOf(std::string_view value);
double radiansOf(double degrees);

}  // namespace ky::dxf
