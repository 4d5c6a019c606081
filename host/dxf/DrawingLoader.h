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

// Builds a database from a checked file: what the editor edits becomes database objects with
// their properties, everything keeps its groups as raw tags (extension data apart), and handles
// and owners stay as the file has them. What it settles in a damaged file goes to the notes.
class DrawingLoader {
 public:
  DrawingLoader(DxfFile& file, DxfNotes* notes);
  DxfResult<std::unique_ptr<KyDbDatabase>> load();

  // One record of a section, its groups movable into the database.
  struct Record {
    std::span<Tag> tags;
    std::string_view type() const { return recordType(tags); }
  };

 private:
  std::vector<Record> recordsOf(const DxfSection& section);
  void reserveFileHandles();
  void keepSections();
  std::optional<DxfError> loadHeader();
  void applyHeader();

  std::optional<DxfError> loadTables(const DxfSection& section);
  std::optional<DxfError> loadTable(const std::vector<Record>& records, std::size_t& next);
  KyDbSymbolTableRecord* newTableRecord(const KyDbSymbolTable& table, Record record);

  std::optional<DxfError> loadBlocks(const DxfSection& section);
  KyDbObjectId blockRecordFor(Record begin);
  bool isDefined(KyDbObjectId blockId);
  std::optional<DxfError> loadEntities(std::span<const Record> records, KyDbObjectId block);
  std::optional<DxfError> loadEntity(std::span<const Record> records, std::size_t& next, KyDbObjectId block);
  std::optional<DxfError> loadAttributes(KyDbBlockReference& reference, Record owner, std::span<const Record> records,
                                         std::size_t& next);
  KyDbObjectId spaceOfTopLevel(Record record);
  void noteIncomplete(const KyDbEntity& entity, const RecordFields& fields);
  KyDbEntity* newEntity(Record record, const RecordFields& fields);

  std::optional<DxfError> loadObjects(const DxfSection& section);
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
  KyDbObjectId idOf(std::string_view handleText);
  KyDbObjectId ownerOf(Record record);
  std::optional<KyDbHandle> handleOf(Record record) const;
  Qarn::ErrorStatus add(KyDbObject* object, Record record, KyDbObjectId& id);
  void keepTags(KyDbObject& object, Record record);
  // Links the dictionary a record names; answers where its extension data begins.
  std::size_t linkExtensionDictionary(KyDbObject& object, Record record);
  DxfError errorAt(Record record, const std::string& message) const;
  void note(Record record, const std::string& message);

  DxfFile& m_file;
  DxfNotes* m_notes;
  std::unique_ptr<KyDbDatabase> m_database;
  std::unordered_map<std::u16string, KyDbObjectId> m_blocksByName;
  FileNames m_names;
  std::vector<std::pair<KyDbObjectId, std::u16string>> m_referencesToResolve;
  std::vector<KyDbObjectId> m_entitiesToComplete;
  int m_unnamedRecords = 0;
};

// An entity's properties from its groups; the entity is in the database and open for write.
void readEntityProperties(KyDbEntity& entity, const RecordFields& fields, FileNames& names);
// The geometry of lines, arcs, circles, polylines and block references.
void readShapeProperties(KyDbEntity& entity, const RecordFields& fields);
// Layer and linetype only, for entities read before their table records existed.
void readLayerAndLinetype(KyDbEntity& entity, const RecordFields& fields, FileNames& names);

// The style of a text without a style group: for a multi-line attribute the style of the text it
// embeds, which is what shows; else the format's default, "Standard".
std::string_view defaultTextStyle(const RecordFields& fields);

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
