#pragma once

// A drawing: its objects by id and handle, the symbol tables, the named objects dictionary,
// the header values the host uses (current style and layer, units, plot style mode), and what
// a file holds beyond them, kept raw. The database knows no files and no user interface.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/db/GraphicsListener.h"
#include "host/db/HandleTable.h"
#include "host/db/KyDbObject.h"
#include "host/db/ObjectSlot.h"
#include "host/db/RawSections.h"
#include "host/db/UnitSettings.h"

class KyDbBlockTable;
class KyDbLayerTable;
class KyDbLinetypeTable;
class KyDbTextStyleTable;
class KyDbSymbolTable;
class KyDbTransactionManager;

namespace ky::db {

// Where handle allocation stands, so that an aborted transaction can give back the handles of
// the objects it created when nothing else took one since.
struct HandleState {
  KyDbHandle seed;
  std::uint64_t highest = 0;
  std::uint64_t allocations = 0;
};

}  // namespace ky::db

class KyDbDatabase {
 public:
  // With a default drawing: the tables, layer "0", linetypes ByBlock, ByLayer and Continuous,
  // text style "Standard", model and paper space, the named objects dictionary. Without: no
  // object at all, for a file reader, which adds tables and dictionaries with their handles
  // (the first table of each modelled kind, and the first dictionary without owner, become the
  // database's) and then calls completeDrawing().
  explicit KyDbDatabase(bool buildDefaultDrawing = true);
  // Adds what a drawing needs and the file lacked (tables, layer "0", linetypes, "Standard",
  // the spaces, the named objects dictionary) and sets missing current style and layer.
  void completeDrawing();
  // Extension data must name an application that the APPID table lists, or other programs
  // refuse the file: adds the name to the table when it lacks it, as part of the change of
  // `changed` (a transaction holding that takes the record back with it). A drawing without
  // that table (an old file that has none) is left without it.
  void registerApplication(const KyChar* name, const KyDbObject& changed);
  ~KyDbDatabase();
  KyDbDatabase(const KyDbDatabase&) = delete;
  KyDbDatabase& operator=(const KyDbDatabase&) = delete;

  Qarn::ErrorStatus getSymbolTable(KyDbBlockTable*& table, KyDb::OpenMode mode);
  Qarn::ErrorStatus getSymbolTable(KyDbLayerTable*& table, KyDb::OpenMode mode);
  Qarn::ErrorStatus getSymbolTable(KyDbLinetypeTable*& table, KyDb::OpenMode mode);
  Qarn::ErrorStatus getSymbolTable(KyDbTextStyleTable*& table, KyDb::OpenMode mode);
  KyDbObjectId blockTableId() const { return m_blockTable; }
  KyDbObjectId layerTableId() const { return m_layerTable; }
  KyDbObjectId linetypeTableId() const { return m_linetypeTable; }
  KyDbObjectId textStyleTableId() const { return m_textStyleTable; }
  KyDbObjectId namedObjectsDictionaryId() const { return m_namedObjects; }
  KyDbObjectId modelSpaceId() const;
  KyDbObjectId paperSpaceId() const;

  // Tables kept for the file (VPORT, VIEW, UCS, APPID, DIMSTYLE, …) in file order, and the
  // order of the four modelled ones among them.
  const std::vector<KyDbObjectId>& tableOrder() const { return m_tableOrder; }

  // Header values the host uses.
  KyDbObjectId textstyle() const { return m_header.textStyle; }
  Qarn::ErrorStatus setTextstyle(KyDbObjectId styleId);
  KyDbObjectId clayer() const { return m_header.layer; }
  Qarn::ErrorStatus setClayer(KyDbObjectId layerId);
  // True for color-dependent plot styles, false for named ones.
  bool plotStyleMode() const { return m_header.colorDependentPlotStyles; }
  void setPlotStyleMode(bool colorDependent) { m_header.colorDependentPlotStyles = colorDependent; }
  // The named plot styles a drawing offers: the entries of its plot style name dictionary in
  // the named objects dictionary, or "Normal" alone without one.
  std::vector<KyString> plotStyleNames() const;
  int lunits() const { return m_header.units.lunits; }
  Qarn::ErrorStatus setLunits(int units);
  int luprec() const { return m_header.units.luprec; }
  Qarn::ErrorStatus setLuprec(int precision);
  int aunits() const { return m_header.units.aunits; }
  Qarn::ErrorStatus setAunits(int units);
  int auprec() const { return m_header.units.auprec; }
  Qarn::ErrorStatus setAuprec(int precision);
  double angbase() const { return m_header.units.angbase; }
  void setAngbase(double radians) { m_header.units.angbase = radians; }
  bool angdir() const { return m_header.units.angdir; }  // true: clockwise
  void setAngdir(bool clockwise) { m_header.units.angdir = clockwise; }
  const ky::db::UnitSettings& unitSettings() const { return m_header.units; }
  // The drawing's file name, for fields; set by whoever loads or saves it.
  const KyString& fileName() const { return m_fileName; }
  void setFileName(KyString name) { m_fileName = std::move(name); }

  // Objects by handle. With createIfNotFound an id is made for a handle that is not in use yet
  // (a reference read before its object); adding an object with that handle fills it.
  Qarn::ErrorStatus getKyDbObjectId(KyDbObjectId& id, bool createIfNotFound, const KyDbHandle& handle);
  KyDbHandle handseed() const { return m_handseed; }
  // Never lowers the seed below a handle in use.
  void setHandseed(KyDbHandle seed);

  // Adds an object that is not in a database yet, with a new handle or the given one; it stays
  // open for write: the caller closes it. Objects that are neither entities, table records nor
  // tables are kept in the object order (the file's objects section).
  Qarn::ErrorStatus addKyDbObject(KyDbObjectId& id, KyDbObject* object);
  Qarn::ErrorStatus addKyDbObject(KyDbObjectId& id, KyDbObject* object, KyDbHandle handle);
  const std::vector<KyDbObjectId>& objectOrder() const { return m_objectOrder; }

  // What the file holds beyond the model, kept in order.
  std::vector<ky::db::HeaderVariable>& headerVariables() { return m_headerVariables; }
  const std::vector<ky::db::HeaderVariable>& headerVariables() const { return m_headerVariables; }
  std::vector<ky::db::RawSection>& rawSections() { return m_rawSections; }
  const std::vector<ky::db::RawSection>& rawSections() const { return m_rawSections; }
  const ky::db::FileLayout& fileLayout() const { return m_fileLayout; }
  void setFileLayout(const ky::db::FileLayout& layout) { m_fileLayout = layout; }

  KyDbTransactionManager* transactionManager() const { return m_transactions.get(); }
  void setGraphicsListener(ky::db::GraphicsListener* listener) { m_graphicsListener = listener; }
  ky::db::GraphicsListener* graphicsListener() const { return m_graphicsListener; }

  std::size_t objectCount() const { return m_slots.size(); }
  // Room for this many objects, so that a file's load does not grow the handle table step by step.
  void reserveObjects(std::size_t count) { m_byHandle.reserve(count); }

  // Moves on every write, addition, erase, rollback and commit, and when a write open ends, so
  // that what is derived from the drawing (a pick's spatial index) knows when to be rebuilt.
  // Values come from one sequence for all databases: a value names one state of one database.
  std::uint64_t changeCount() const { return m_changeCount; }
  // A change the database cannot name the object of: what follows changes must start over.
  void noteChange();
  // A change of one object; a null slot moves the count without naming an object (a commit).
  void noteChange(ky::db::ObjectSlot* slot);
  // The objects changed since the change count was `since`, in order and possibly repeated, for
  // what follows changes instead of rebuilding; nothing once the record no longer reaches back
  // that far (it keeps the last few thousand changes).
  std::optional<std::vector<KyDbObjectId>> changedSince(std::uint64_t since) const;

  // Internal: handle allocation, and the handles of rolled-back creations given back.
  ky::db::HandleState handleState() const { return {m_handseed, m_highestHandle, m_allocations}; }
  void forgetCreated(const std::vector<ky::db::ObjectSlot*>& created, const ky::db::HandleState& before);

  // Internal: objects whose graphics changed since the last flush.
  void noteGraphicsModified(ky::db::ObjectSlot& slot) { m_graphicsModified.push_back(&slot); }
  std::vector<ky::db::ObjectSlot*> takeGraphicsModified() { return std::move(m_graphicsModified); }
  // A drawing just read is where a display starts: building it modified no graphics to flush.
  void forgetGraphicsModified();

 private:
  struct Header {
    KyDbObjectId textStyle;
    KyDbObjectId layer;
    bool colorDependentPlotStyles = true;
    ky::db::UnitSettings units;
  };

  ky::db::ObjectSlot& newSlot(KyDbHandle handle);
  Qarn::ErrorStatus place(KyDbObjectId& id, KyDbObject* object, ky::db::ObjectSlot& slot);
  void adoptSpecialObject(KyDbObject* object, KyDbObjectId id);
  void completeTables();
  void completeRecords();

  std::deque<ky::db::ObjectSlot> m_slots;
  ky::db::HandleTable m_byHandle{m_slots};
  KyDbHandle m_handseed{1};
  std::uint64_t m_highestHandle = 0;
  std::uint64_t m_allocations = 0;
  KyDbObjectId m_blockTable;
  KyDbObjectId m_layerTable;
  KyDbObjectId m_linetypeTable;
  KyDbObjectId m_textStyleTable;
  KyDbObjectId m_namedObjects;
  std::vector<KyDbObjectId> m_tableOrder;
  std::vector<KyDbObjectId> m_objectOrder;
  Header m_header;
  KyString m_fileName;
  std::vector<ky::db::HeaderVariable> m_headerVariables;
  std::vector<ky::db::RawSection> m_rawSections;
  ky::db::FileLayout m_fileLayout;
  std::uint64_t m_changeCount = 0;
  std::vector<std::pair<std::uint64_t, ky::db::ObjectSlot*>> m_changes;
  std::uint64_t m_changesFrom = 0;
  std::unique_ptr<KyDbTransactionManager> m_transactions;
  ky::db::GraphicsListener* m_graphicsListener = nullptr;
  std::vector<ky::db::ObjectSlot*> m_graphicsModified;
};
