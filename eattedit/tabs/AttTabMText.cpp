#include <vector>

#include "eattedit/records/AttRcd.h"
#include "eattedit/session/EAttEdit.h"
#include "eattedit/tabs/AttTab.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbField.h"
#include "host/db/KyDbMText.h"
#include "host/db/KyDbTransactionManager.h"
#include "host/db/MTextFormatting.h"
#include "host/ed/kyedMTextEditor.h"

// A multi-line value in the value box: shown without its formatting, read-only, with the field
// of its text copied for the box to show; and edited in the host's in-place editor.

namespace {

constexpr const TCHAR* kTextFieldKey = u"TEXT";
constexpr int kStripFlags = 259;
constexpr int kFieldCodeWithChildren = 24;

// A copy of the text's field whose code shows no formatting, or null when the text has none.
KyDbField* UnformattedFieldCopy(const KyDbMText& mtext) {
  KyDbField* pFound = nullptr;
  if (mtext.getField(kTextFieldKey, pFound, KyDb::kForRead) != Qarn::eOk || pFound == nullptr) return nullptr;
  auto* pCopy = new KyDbField();
  kydbCopyField(pFound, pCopy);
  pFound->close();
  KyString code;
  std::vector<KyDbField*> children;
  pCopy->getFieldCode(code, kFieldCodeWithChildren, &children, KyDb::kForWrite);
  KyString plain = kydbStripMTextFormatting(code, mtext.textStyle(), kStripFlags);
  pCopy->setFieldCode(plain, KyDbField::kTextField, &children);
  return pCopy;
}

}  // namespace

void CAttTab::ShowMTextValue(CAttRcd* pRecord) {
  if (pRecord == nullptr || pRecord->m_pMText == nullptr) return;
  const KyDbMText& mtext = *pRecord->m_pMText;
  pRecord->m_value = CString(kydbStripMTextFormatting(mtext.contentsConst(), mtext.textStyle(), kStripFlags));
  m_valueEdit.SetReadOnly(FALSE);
  if (m_pShownField != nullptr) {
    m_valueEdit.StoreField(m_pShownField);
    delete m_pShownField;
    m_pShownField = nullptr;
  }
  m_pShownField = UnformattedFieldCopy(mtext);
  if (m_pShownField != nullptr) {
    m_valueEdit.ShowField(m_pShownField);
  } else {
    m_valueEdit.ShowText(pRecord->m_value, 0);
  }
  m_valueEdit.SetReadOnly(TRUE);
}

void CAttTab::OnClickedEditMText() {
  CEAttEdit& session = *m_pMainDialog;
  CAttRcd* pRecord = session.m_pCurrentRecord;
  if (pRecord == nullptr || session.m_pTransaction == nullptr) return;
  KyDbObject* pObject = nullptr;
  if (session.m_pTransaction->getObject(pObject, pRecord->m_attributeId, KyDb::kForRead) != Qarn::eOk) return;
  auto* pAttribute = KyDbAttribute::cast(pObject);
  if (pAttribute == nullptr || !pAttribute->isMTextAttribute()) return;
  int row = SelectedRow();
  BeginEditorCommand();
  KyDbMText* pCopy = pAttribute->getMTextAttribute();
  if (pCopy != nullptr && kyEditMTextAttributeInteractive(pCopy, pRecord->m_attributeId, false) &&
      pAttribute->upgradeOpen() == Qarn::eOk) {
    pAttribute->setMTextAttribute(pCopy);
    pAttribute->downgradeOpen();
    delete pRecord->m_pMText;
    pRecord->m_pMText = pCopy;
    pCopy = nullptr;
    ShowMTextValue(pRecord);
    session.SaveCurrentRecord();
  }
  delete pCopy;
  CompleteEditorCommand(TRUE);
  if (row >= 0) SelectItem(row);
}
