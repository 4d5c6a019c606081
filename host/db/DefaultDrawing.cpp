/*
 * Fills the gaps in a drawing in two steps: first the tables and the root dictionary, then the
 * records inside them. The order matters because records are looked up through the table ids. Both
 * helpers leave alone what is already there, so running the completion on a full drawing adds
 * nothing. Registering an application reuses the same record helper, but ties the addition to the
 * object whose change needed it.
 */
#include "host/db/FaultInjection.h"
#include "host/db/Internal.h"
#include "host/db/KyDbBlockTableRecord.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbDictionary.h"
#include "host/db/KyDbSymbolTables.h"

// What every drawing has, made for a new drawing and for files that lack it, and the
// applications that its extension data names.

namespace {

template <class Table>
void ensureTable(KyDbDatabase& database, KyDbObjectId current, const char* fileName) {
  if (!current.isNull()) return;
  auto* table = new Table();
  table->setTableName(fileName);
  KyDbObjectId id;
  database.addKyDbObject(id, table);
  ky::db::closeInternally(id);
}

// A record added for a change of `cause` is taken back with the transaction that holds it.
template <class Record>
KyDbObjectId ensureRecord(KyDbObjectId tableId, const KyChar* name, void (*setUp)(Record&),
                          const KyDbObject* cause = nullptr) {
  // An existing record is returned as it is and setUp runs only on a new one, so a file's own
  // layer 0 keeps its colour.
  auto* table = ky::db::peek<KyDbSymbolTable>(tableId);
  KyDbObjectId id;
  if (table == nullptr || table->findRecord(name, id) == Qarn::eOk) return id;
  auto* record = new Record();
  record->setName(name);
  setUp(*record);
  // Without a cause the table itself stands in as the object behind the write. The scope has to be
  // open before the record is added.
  ky::db::InternalWrite write(cause != nullptr ? *cause : *table, tableId);
  // A table that refuses the record has not taken it over, so it is deleted here and the caller
  // gets a null id.
  if (table->add(id, record) != Qarn::eOk) {
    delete record;
    return KyDbObjectId::kNull;
  }
  ky::db::closeInternally(id);
  return id;
}

template <class Record>
void noSetUp(Record&) {}

void setUpLayerZero(KyDbLayerTableRecord& layer) {
  KyCmColor white;
  white.setColorIndex(7);
  layer.setColor(white);
}

void setUpStandard(KyDbTextStyleTableRecord& style) { style.setFileName(u"txt"); }

}  // namespace

void KyDbDatabase::completeDrawing() {
  ky::db::HostWorkScope hostWork;
  completeTables();
  completeRecords();
}

void KyDbDatabase::completeTables() {
  ensureTable<KyDbBlockTable>(*this, m_blockTable, "BLOCK_RECORD");
  ensureTable<KyDbLayerTable>(*this, m_layerTable, "LAYER");
  ensureTable<KyDbLinetypeTable>(*this, m_linetypeTable, "LTYPE");
  ensureTable<KyDbTextStyleTable>(*this, m_textStyleTable, "STYLE");
  if (!m_namedObjects.isNull()) return;
  // The root dictionary is the one without an owner. The first such dictionary in object order is
  // taken, and a new one is added only when none is found.
  for (KyDbObjectId id : m_objectOrder) {
    auto* dictionary = ky::db::peek<KyDbDictionary>(id);
    if (dictionary != nullptr && dictionary->ownerId().isNull()) {
      m_namedObjects = id;
      return;
    }
  }
  addKyDbObject(m_namedObjects, new KyDbDictionary());
  ky::db::closeInternally(m_namedObjects);
}

void KyDbDatabase::completeRecords() {
  KyDbObjectId layerZero = ensureRecord<KyDbLayerTableRecord>(m_layerTable, u"0", setUpLayerZero);
  ensureRecord<KyDbLinetypeTableRecord>(m_linetypeTable, u"ByBlock", noSetUp);
  ensureRecord<KyDbLinetypeTableRecord>(m_linetypeTable, u"ByLayer", noSetUp);
  ensureRecord<KyDbLinetypeTableRecord>(m_linetypeTable, u"Continuous", noSetUp);
  KyDbObjectId standard = ensureRecord<KyDbTextStyleTableRecord>(m_textStyleTable, u"Standard", setUpStandard);
  ensureRecord<KyDbBlockTableRecord>(m_blockTable, KYDB_MODEL_SPACE, noSetUp);
  ensureRecord<KyDbBlockTableRecord>(m_blockTable, KYDB_PAPER_SPACE, noSetUp);
  // The header's own choice of style and layer wins; the defaults only replace null ids.
  if (m_header.textStyle.isNull()) m_header.textStyle = standard;
  if (m_header.layer.isNull()) m_header.layer = layerZero;
}

void KyDbDatabase::registerApplication(const KyChar* name, const KyDbObject& changed) {
  ky::db::HostWorkScope hostWork;
  // Only the first table named APPID is used. A drawing without one registers nothing, and a name
  // already in it is not added again.
  for (KyDbObjectId tableId : m_tableOrder) {
    auto* table = ky::db::peek<KyDbOtherTable>(tableId);
    if (table != nullptr && table->tableName() == "APPID") {
      ensureRecord<KyDbOtherTableRecord>(tableId, name, noSetUp, &changed);
      return;
    }
  }
}
