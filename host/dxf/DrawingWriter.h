#pragma once

#include "host/db/KyDbAll.h"
#include "host/dxf/AtomicFile.h"
#include "host/dxf/FileNames.h"
#include "host/dxf/PlotStyleNames.h"
#include "host/dxf/RecordFields.h"
#include "host/dxf/TagWriter.h"

#include <deque>
#include <optional>
#include <string>
#include <unordered_map>

namespace ky::dxf {

// Writes a database as DXF in the version it was read in (AC1032 for a new drawing), ASCII with
// the file's line endings or binary: each object's kept groups with what the database models
// written over them, new objects from templates, sections the database does not model as they
// were. A value that the encoding cannot hold is an error.
class DrawingWriter {
 public:
  DrawingWriter(const KyDbDatabase& database, Encoding encoding);
  DxfResult<std::string> write();
  // The file's text in parts, to be written one after the other, so that no part is copied.
  DxfResult<std::vector<std::string>> writeParts();
  // Writes each part into `sink`, in order, as soon as it is made. The header goes out before new
  // records are numbered and is written over once they are; false when it then no longer fits
  // (its handle seed took another digit), and the file must be written again whole.
  DxfResult<bool> writeTo(FileSink& sink);
  // Long entity lists are written in this many pieces, each on a thread of its own (by default a
  // piece to every few thousand entities, on as many threads as the machine has to spare).
  void writeEntityListsInPieces(std::size_t pieces) { m_entityPieces = pieces; }
  // How many pieces threads wrote (those written again in order apart).
  std::size_t piecesWritten() const { return m_piecesWritten; }

 private:
  // A writer of one piece of an entity list, on a thread of its own.
  struct Piece {};
  DrawingWriter(const DrawingWriter& whole, Piece);

  std::vector<db::RawSection> sectionsToWrite() const;
  bool hasContentFor(std::string_view section) const;
  bool writeSections();
  void handOn();
  void startPart();
  void startPart(std::string& part);
  void startPartWhenFull();
  void takeProblem();
  void writeSection(const db::RawSection& section);
  void writeRaw(const db::RawTags& tags);
  void writeDerivedHandles(const KyDbObject& object, TagList& tags);
  void writeHeader();
  void writeNewHeader();
  void writeTables();
  void writeTable(KyDbObjectId tableId);
  void writeBlocks();
  void writeBlock(KyDbObjectId blockId);
  void writeEntitiesSection();
  void writeEntities(const std::vector<KyDbObjectId>& ids);
  void writeEntityRange(std::span<const KyDbObjectId> ids);
  bool writesInPieces(std::size_t entities) const;
  void writeEntitiesInPieces(const std::vector<KyDbObjectId>& ids);
  void writeEntity(KyDbObjectId id);
  void writeSequenceEnd(const KyDbBlockReference& reference);
  void writeObjects();
  void writeObject(KyDbObjectId id);
  void writeRecord(const KyDbObject& object, TagList& tags);

  TagList recordTags(const KyDbObject& object);
  TagList newRecord(const KyDbObject& object, std::string_view type, const std::vector<std::string_view>& subclasses);
  TagList newTableRecord(const KyDbSymbolTableRecord& record);
  void linkExtensionDictionary(const KyDbObject& object, TagList& tags);
  void writeDictionaryEntries(const KyDbDictionary& dictionary, TagList& tags);
  // A field's own groups: kept while they hold what the database holds, else written anew.
  void writeField(const KyDbField& field, TagList& tags);
  void writeFieldGroups(const KyDbField& field, TagList& tags);
  // Files without HEADER are read as R12.
  bool writesSubclassMarkers() const { return m_version >= "AC1012"; }
  bool isOlderThanR13() const { return m_version < "AC1012"; }

  std::string handleOf(KyDbObjectId id);
  std::string newHandle();
  std::string nextHandleText() const;
  const std::string& nameOf(KyDbObjectId id) { return m_names.nameOf(id); }
  std::string keptOrNewName(std::string_view kept, KyDbObjectId id);

  const KyDbDatabase& m_database;
  std::string m_version;
  TextCodec m_codec;
  TagLayout m_layout;
  // The part being written is the last; pieces of entity lists are parts of their own. With a
  // sink, parts before the last have been handed on.
  std::deque<std::string> m_parts;
  FileSink* m_sink = nullptr;
  std::uint64_t m_handedOn = 0;
  // Writes into the part being written.
  std::optional<TagWriter> m_tags;
  std::optional<std::string> m_problem;
  std::optional<std::size_t> m_entityPieces;
  std::size_t m_piecesWritten = 0;
  // A piece cannot number new records: only the whole writer knows how many came before.
  bool m_isPiece = false;
  bool m_pieceNeedsNewHandle = false;
  std::unordered_map<const void*, std::string> m_handles;
  RecordNames m_names;
  std::uint64_t m_nextHandle = 0;
  std::vector<PlotStyleName> m_plotStyles;
};

// The handle a record's kept groups give it.
std::optional<std::string> keptHandle(const KyDbObject& object);

// Checking derived groups (see DerivedGroups.h) against the file's: the record's groups as the
// file has them, and the derived ones that would be written otherwise.
struct DerivedCheck {
  std::span<const Tag> file;
  std::vector<std::size_t> differing;
};
struct PatchContext {
  RecordNames& names;
  const std::vector<PlotStyleName>& plotStyles;
  // When set, only derived groups are looked at, and each is compared with the file's instead of
  // written: what the others come out as does not depend on them.
  DerivedCheck* check = nullptr;
};
// Writes what the database models of an entity over its groups.
void patchEntity(const KyDbEntity& entity, TagList& tags, const PatchContext& context);

// The DXF type of a database object ("ATTRIB", "LAYER", "DICTIONARY").
std::string typeNameOf(const KyDbObject& object);

// Groups as the writer edits them.
TagList tagsOf(const db::RawTags& raw);
std::string fileText(std::u16string_view text);
// Whether a text is its own file text, printable ASCII without carets, as most values are.
bool isOwnFileText(std::u16string_view text);
double degreesOf(double radians);

}  // namespace ky::dxf
