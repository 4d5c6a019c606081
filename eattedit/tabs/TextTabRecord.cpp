#include <optional>
#include <vector>

#include "eattedit/etlib/Utility/Utility.h"
#include "eattedit/module/Resources.h"
#include "eattedit/records/AttRcd.h"
#include "eattedit/session/EAttEdit.h"
#include "eattedit/tabs/TextOptionNumbers.h"
#include "eattedit/tabs/TextTab.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbSymbolTables.h"
#include "host/db/OpenObject.h"

// Filling the Text Options tab from a record: the style list once per dialog, then per record
// its style, its justification in the list for its kind, its numbers and check boxes, and the
// controls that only one kind of attribute uses. The tab opens the attribute for read only, to
// learn its kind.

namespace {

constexpr const TCHAR* kSourceName = u"TextTab";
constexpr int kLineOpenStyle = 607;

// The list for the attribute's kind; empty when the attribute cannot be opened.
std::optional<JustificationList> ReadJustificationList(KyDbObjectId attributeId) {
  KyDbAttribute* pAttribute = nullptr;
  if (kydbOpenKyDbObject(pAttribute, attributeId, KyDb::kForRead) != Qarn::eOk) return std::nullopt;
  bool multiLine = pAttribute->isMTextAttribute();
  CloseOrAbort(pAttribute->close());
  return multiLine ? JustificationList::MultiLine : JustificationList::SingleLine;
}

void EnableControl(CWnd& dialog, int controlId, bool enable) {
  if (CWnd* pControl = dialog.GetDlgItem(controlId)) pControl->EnableWindow(enable ? TRUE : FALSE);
}

void EnableCheck(CButton& check, bool enable) {
  if (!enable) check.SetCheck(BST_UNCHECKED);
  check.EnableWindow(enable ? TRUE : FALSE);
}

void EnableEdit(CEdit& edit, bool enable) {
  if (!enable) edit.SetWindowText(u"");
  edit.EnableWindow(enable ? TRUE : FALSE);
}

}  // namespace

KyDbObjectId CTextTab::CurrentAttributeId() const {
  if (m_pMainDialog == nullptr || m_pMainDialog->m_pCurrentRecord == nullptr) return KyDbObjectId();
  return m_pMainDialog->m_pCurrentRecord->m_attributeId;
}

void CTextTab::LoadTextStyles() {
  std::vector<CString> names;
  OfferedTextStyleNames(names);
  for (const CString& name : names) m_textStyleCombo.AddString(name);
}

void CTextTab::ShowRecord(CAttRcd* pRecord) {
  SelectRecordStyle(pRecord);
  SelectRecordJustification(pRecord);
  m_heightEdit.SetWindowText(DistanceText(pRecord->m_height));
  m_widthFactorEdit.SetWindowText(DistanceText(pRecord->m_widthFactor));
  m_rotationEdit.SetWindowText(AngleText(pRecord->m_rotation));
  m_obliqueEdit.SetWindowText(AngleText(pRecord->m_oblique));
  m_backwardsCheck.SetCheck(pRecord->m_mirroredInX != 0 ? BST_CHECKED : BST_UNCHECKED);
  m_upsideDownCheck.SetCheck(pRecord->m_mirroredInY != 0 ? BST_CHECKED : BST_UNCHECKED);
  m_boundaryWidthEdit.SetWindowText(DistanceText(pRecord->m_boundaryWidth));
  UpdateMTextControls();
  m_annotativeCheck.SetCheck(pRecord->m_annotative ? BST_CHECKED : BST_UNCHECKED);
  m_annotativeLocked = pRecord->m_blockAnnotative;
  m_annotativeCheck.EnableWindow(m_annotativeLocked ? FALSE : TRUE);
  EnableHeightAndRotation(ShownStyleHeight());
}

// A style that cannot be opened is reported and leaves the list without a selection.
void CTextTab::SelectRecordStyle(CAttRcd* pRecord) {
  m_textStyleId = pRecord->m_styleId;
  CString name;
  KyDbTextStyleTableRecord* pStyle = nullptr;
  Qarn::ErrorStatus es = kydbOpenKyDbObject(pStyle, m_textStyleId, KyDb::kForRead);
  if (es != Qarn::eOk) {
    ShowStatusAlert(kSourceName, kLineOpenStyle, es);
  } else {
    const KyChar* pName = nullptr;
    if (pStyle->getName(pName) == Qarn::eOk) name = pName;
    CloseOrAbort(pStyle->close());
  }
  m_textStyleCombo.SetCurSel(name.IsEmpty() ? CB_ERR : m_textStyleCombo.FindStringExact(-1, name));
  ApplyStyleDefaults();
}

void CTextTab::SelectRecordJustification(CAttRcd* pRecord) {
  m_horzMode = pRecord->m_horizontalMode;
  m_vertMode = pRecord->m_verticalMode;
  m_attachment = pRecord->m_mtextAttachment;
  std::optional<JustificationList> list = ReadJustificationList(CurrentAttributeId());
  if (!list) return;
  m_justificationCombo.SetCurSel(RecordJustificationIndex(*list, m_horzMode, m_vertMode, m_attachment));
}

void CTextTab::FillJustificationList() {
  int selected = m_justificationCombo.GetCurSel();
  m_justificationCombo.ResetContent();
  JustificationList list = ReadJustificationList(CurrentAttributeId()).value_or(JustificationList::SingleLine);
  int size = JustificationListSize(list);
  for (int index = 0; index < size; ++index) {
    m_justificationCombo.AddString(LoadResourceText(kJustificationTable[JustificationRow(list, index)].labelId));
  }
  if (selected >= 0 && selected < size) m_justificationCombo.SetCurSel(selected);
}

// A multi-line attribute has a boundary width but no mirroring, slant or width factor; an
// attribute that cannot be opened is taken as single-line.
void CTextTab::UpdateMTextControls() {
  bool multiLine = ReadJustificationList(CurrentAttributeId()) == JustificationList::MultiLine;
  EnableCheck(m_backwardsCheck, !multiLine);
  EnableCheck(m_upsideDownCheck, !multiLine);
  EnableEdit(m_obliqueEdit, !multiLine);
  EnableEdit(m_widthFactorEdit, !multiLine);
  EnableControl(*this, kWidthFactorLabelId, !multiLine);
  EnableControl(*this, kObliqueLabelId, !multiLine);
  EnableEdit(m_boundaryWidthEdit, multiLine);
  EnableControl(*this, kBoundaryWidthLabelId, multiLine);
}
