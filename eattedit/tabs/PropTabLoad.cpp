#include <memory>

#include "eattedit/etlib/Utility/Utility.h"
#include "eattedit/records/AttRcd.h"
#include "eattedit/session/EAttEdit.h"
#include "eattedit/tabs/PropTab.h"
#include "eattedit/tabs/PropTabNames.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbHostApplicationServices.h"
#include "host/db/KyDbSymbolTables.h"
#include "host/db/OpenObject.h"

// The layer and linetype lists, filled once per dialog. Records of external references are left
// out, since an attribute cannot be put on them; a record that cannot be read is skipped and a
// table that cannot be read leaves its list without those names, without a message.

namespace {

// Calls `visit` with each `Record` of `Table` that belongs to the drawing itself and has a name,
// opened for read; every record, the iterator and the table are closed again on every path.
template <class Table, class Record, class Visit>
void VisitOwnRecords(Visit visit) {
  KyDbDatabase* pDatabase = kydbHostApplicationServices()->workingDatabase();
  if (pDatabase == nullptr) return;
  Table* pTable = nullptr;
  if (pDatabase->getSymbolTable(pTable, KyDb::kForRead) != Qarn::eOk) return;
  typename Table::Iterator* pRawIterator = nullptr;
  if (pTable->newIterator(pRawIterator, true, true) != Qarn::eOk) {
    CloseOrAbort(pTable->close());
    return;
  }
  std::unique_ptr<typename Table::Iterator> pIterator(pRawIterator);
  for (; !pIterator->done(); pIterator->step()) {
    KyDbObjectId recordId;
    if (pIterator->getRecordId(recordId) != Qarn::eOk) continue;
    Record* pRecord = nullptr;
    if (kydbOpenKyDbObject(pRecord, recordId, KyDb::kForRead, false) != Qarn::eOk) continue;
    const KyChar* pName = nullptr;
    if (!pRecord->isDependent() && pRecord->getName(pName) == Qarn::eOk && pName != nullptr && *pName != 0)
      visit(*pRecord, CString(pName));
    CloseOrAbort(pRecord->close());
  }
  pIterator.reset();
  CloseOrAbort(pTable->close());
}

}  // namespace

// Locked, frozen and off layers are listed: the tab leaves their state to the host.
void CPropTab::LoadLayers() {
  const CAttRcd* pRecord = m_pMainDialog->m_pCurrentRecord;
  VisitOwnRecords<KyDbLayerTable, KyDbLayerTableRecord>([&](const KyDbLayerTableRecord& layer, const CString& name) {
    m_layerCombo.AddString(name);
    if (pRecord != nullptr && name == pRecord->m_layer) m_layerColor = layer.color();
  });
}

void CPropTab::LoadLinetypes() {
  VisitOwnRecords<KyDbLinetypeTable, KyDbLinetypeTableRecord>([&](const KyDbLinetypeTableRecord&, const CString& name) {
    m_linetypeCombo.AddString(LinetypeDisplayName(name));
  });
}
