#include <vector>

#include "eattedit/records/AttRcd.h"
#include "eattedit/session/EAttEdit.h"
#include "eattedit/session/LiveApplyPause.h"
#include "eattedit/tabs/AttTab.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbField.h"
#include "host/db/KyDbTransactionManager.h"
#include "host/db/MTextFormatting.h"
#include "host/ed/kyedMTextEditor.h"
#include "host/win/Dc.h"

// A multi-line value cannot be typed into the value box: the box shows it without formatting,
// cut to what fits, with the whole text as its tip, and the button beside it opens the host's
// in-place editor, whose result goes straight into the attribute through the transaction. It
// bypasses the change engine, so it leaves the session's modified state (and Apply) alone; Cancel
// still takes it back with the transaction.

namespace {

constexpr int kStripFlags = 259;
constexpr int kShownCodeFlags = 24;
constexpr int kTextFieldCode = 256;
constexpr int kTipLineLength = 20;
constexpr UINT kUnicodeCodePage = 1200;
constexpr const TCHAR* kEllipsis = u"...";
constexpr int kEllipsisLength = 3;

void DropLast(CString& text) { text = text.Left(text.GetLength() - 1); }

// The field's code with its formatting removed, its child fields kept in their places.
void StripFieldCode(KyDbField& field, KyDbObjectId style) {
  KyString code;
  std::vector<KyDbField*> children;
  if (field.getFieldCode(code, kShownCodeFlags, &children, KyDb::kForWrite) != Qarn::eOk) return;
  KyString plain = kydbStripMTextFormatting(code, style, kStripFlags);
  field.setFieldCode(plain, kTextFieldCode, &children);
}

}  // namespace

CAttTab::~CAttTab() { delete m_pShownField; }

bool CAttTab::FitTextToWidth(CDC* pDC, CString& text, int width) {
  int length = text.GetLength();
  for (int cuts = 0; cuts < length + 1 && text.GetLength() > 1 && pDC->GetTextExtent(text).cx > width; ++cuts) {
    DropLast(text);
  }
  if (text.GetLength() >= length) return false;
  for (int removed = 0; removed < kEllipsisLength && text.GetLength() > 1; ++removed) DropLast(text);
  text += kEllipsis;
  return true;
}

void CAttTab::ShowMTextValue(CAttRcd* pRecord) {
  if (pRecord == nullptr || pRecord->m_pMText == nullptr) return;
  const KyDbMText& mtext = *pRecord->m_pMText;
  pRecord->m_value = CString(kydbStripMTextFormatting(mtext.contentsConst(), mtext.textStyle(), kStripFlags));
  CString display = pRecord->m_value;
  CRect box;
  m_valueEdit.GetWindowRect(&box);
  CDC* pDC = m_valueEdit.GetDC();
  bool cut = pDC != nullptr && FitTextToWidth(pDC, display, box.Width() * 5 / 4);
  if (pDC != nullptr) m_valueEdit.ReleaseDC(pDC);
  m_valueEdit.SetReadOnly(FALSE);
  delete m_pShownField;
  m_pShownField = nullptr;
  KyDbField* pFound = nullptr;
  if (mtext.getField(u"TEXT", pFound, KyDb::kForRead) != Qarn::eOk || pFound == nullptr) {
    m_valueEdit.ShowText(display, 0);
  } else {
    m_pShownField = new KyDbField();
    kydbCopyField(pFound, m_pShownField);
    StripFieldCode(*m_pShownField, mtext.textStyle());
    m_valueEdit.ShowField(m_pShownField);
    pFound->close();
    // The field's content is cut where the plain text was, whatever the text itself holds.
    if (cut) {
      m_valueEdit.SetSel(display.GetLength() - kEllipsisLength, -1);
      m_valueEdit.SetTextEx(kEllipsis, ST_SELECTION, kUnicodeCodePage);
    }
  }
  m_valueEdit.SetReadOnly(TRUE);
  if (CToolTipCtrl* pTips = GetToolTipCtrl()) {
    KyString tip = explodeMTextToSimpleString(&mtext, false, kTipLineLength);
    pTips->AddTool(&m_valueEdit, tip);
  }
}

void CAttTab::OnClickedEditMText() {
  CEAttEdit& session = *m_pMainDialog;
  CAttRcd* pRecord = session.m_pCurrentRecord;
  if (pRecord == nullptr || session.m_pTransaction == nullptr) return;
  KyDbObject* pObject = nullptr;
  if (session.m_pTransaction->getObject(pObject, pRecord->m_attributeId, KyDb::kForRead) != Qarn::eOk) return;
  KyDbAttribute* pAttribute = KyDbAttribute::cast(pObject);
  if (pAttribute == nullptr || !pAttribute->isMTextAttribute()) return;
  int row = SelectedRow();
  session.BeginEditorCommand();
  KyDbMText* pMText = pAttribute->getMTextAttribute();
  bool written = false;
  if (pMText != nullptr && kyEditMTextAttributeInteractive(pMText, pRecord->m_attributeId, false)) {
    // An attribute that an earlier change already holds for write is written as it is.
    Qarn::ErrorStatus es = pAttribute->upgradeOpen();
    if (es == Qarn::eOk || es == Qarn::eWasOpenedForWrite) {
      pAttribute->setMTextAttribute(pMText);
      if (es == Qarn::eOk) pAttribute->downgradeOpen();
      delete pRecord->m_pMText;
      pRecord->m_pMText = pMText;
      written = true;
      {
        LiveApplyPause pause(session.m_liveApply);
        ShowMTextValue(pRecord);
      }
      session.SaveCurrentRecord();
    }
  }
  if (!written) delete pMText;
  session.CompleteEditorCommand(TRUE);
  if (row >= 0) SelectItem(row);
}
