#include "eattedit/etlib/Utility/Utility.h"
#include "eattedit/records/AttRcd.h"
#include "eattedit/session/EAttEdit.h"
#include "eattedit/session/winRoutesFitPoint.h"
#include "eattedit/session/winRoutesTextOptions.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbHostApplicationServices.h"
#include "host/db/KyDbTransactionManager.h"
#include "host/ed/kyedCommandLine.h"
#include "host/win/WaitCursor.h"

// The change engine: the active tab's values written into the current record's attribute
// through the session's transaction, so that the drawing shows them at once and Cancel can
// take them back. The setters' results are not checked: a value the host refuses leaves that
// property as it was, and the others are still written.

namespace {

constexpr const TCHAR* kSourceName = u"winRoutes";
constexpr int kLineGetAttribute = 809;

// The attribute stays the transaction's: it is not closed here.
KyDbAttribute* GetAttributeForWrite(KyDbTransaction& transaction, KyDbObjectId attributeId) {
  KyDbObject* pObject = nullptr;
  Qarn::ErrorStatus es = transaction.getObject(pObject, attributeId, KyDb::kForWrite, false);
  if (es == Qarn::eOk && KyDbAttribute::cast(pObject) == nullptr) es = Qarn::eNotThatKindOfClass;
  if (es != Qarn::eOk) {
    ShowStatusAlert(kSourceName, kLineGetAttribute, es);
    return nullptr;
  }
  return KyDbAttribute::cast(pObject);
}

// A multi-line value changes through the multi-line editor, never from the box.
void WriteValue(KyDbAttribute& attribute, const CKyFdUiEdit& valueEdit) {
  CString value;
  valueEdit.GetText(value, 0);
  if (!attribute.isMTextAttribute()) attribute.setTextString(value);
}

bool UsesNamedPlotStyles() {
  const KyDbDatabase* pDatabase = kydbHostApplicationServices()->workingDatabase();
  return pDatabase != nullptr && !pDatabase->plotStyleMode();
}

void WriteProperties(KyDbAttribute& attribute, const CPropTab& propTab) {
  attribute.setColor(propTab.m_color, true);
  attribute.setLayer(propTab.m_layerName, true, false);
  attribute.setLinetype(propTab.m_linetypeName, true);
  attribute.setLineWeight(static_cast<KyDb::LineWeight>(propTab.m_lineWeight), true);
  if (UsesNamedPlotStyles()) attribute.setPlotStyleName(propTab.m_plotStyleName, true);
}

// The drawing shows the change before the user's next action.
void RefreshDisplay(KyDbTransactionManager* pManager) {
  if (pManager != nullptr) {
    pManager->queueForGraphicsFlush();
    pManager->flushGraphics();
  }
  kyedUpdateDisplay();
}

}  // namespace

void CEAttEdit::ApplyToDrawing() {
  if (m_pCurrentRecord == nullptr) return;
  // Taken before anything changes: a text that becomes aligned or fit keeps the end of its old
  // baseline.
  FitPoint fitPoint;
  fitPoint.found = ComputeFitPoint(m_pCurrentRecord->m_attributeId, fitPoint.point);
  CWaitCursor waitCursor;
  if (m_pTransaction == nullptr) return;
  KyDbAttribute* pAttribute = GetAttributeForWrite(*m_pTransaction, m_pCurrentRecord->m_attributeId);
  if (pAttribute == nullptr) return;
  bool multiLine = pAttribute->isMTextAttribute();
  switch (m_activeTab) {
    case kApplyValue:
      WriteValue(*pAttribute, m_attTab.m_valueEdit);
      break;
    case kApplyTextOptions:
      // The check has shown the user what is wrong.
      if (!m_textTab.ValidateAll()) return;
      WriteTextOptions(*pAttribute, m_textTab, m_textEdits, fitPoint);
      break;
    case kApplyProperties:
      WriteProperties(*pAttribute, m_propTab);
      break;
    default:
      break;
  }
  KyDbTransactionManager* pManager = CurrentTransactionManager();
  if (pManager != nullptr && pManager->numActiveTransactions() > 0) pAttribute->adjustAlignment(nullptr);
  if (multiLine) pAttribute->updateMTextAttribute();
  RefreshDisplay(pManager);
  if (!m_modified) SetModified(true);
}
