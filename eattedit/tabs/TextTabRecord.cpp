#include "eattedit/module/Resources.h"
#include "eattedit/records/AttRcd.h"
#include "eattedit/resources/KyEAtteditRes.h"
#include "eattedit/session/EAttEdit.h"
#include "eattedit/tabs/TextTab.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbHostApplicationServices.h"
#include "host/db/KyDbSymbolTables.h"
#include "host/db/Units.h"
#include "host/ed/kyedCommandLine.h"

// The Text Options tab and the current record: the record's text options shown in the
// controls, the style's defaults, and the checks that come before the controls are stored.

namespace {

constexpr int kTextOptionsTab = 1;
constexpr int kCurrentUnits = -1;
constexpr std::size_t kNumberTextSize = 64;
constexpr std::uint8_t kStyleBackwards = 0x02;
constexpr std::uint8_t kStyleUpsideDown = 0x04;
// Oblique angles strictly between 85 and 275 degrees slant the text out of sight.
constexpr double kObliqueRefusedAbove = 1.4835298641951802;
constexpr double kObliqueRefusedBelow = 4.799655442984406;

void ShowDistance(CEdit& edit, double value) {
  TCHAR text[kNumberTextSize] = {};
  kydbRToSHighPrecision(value, kCurrentUnits, text, kNumberTextSize);
  edit.SetWindowText(text);
}

void ShowAngle(CEdit& edit, double value) {
  TCHAR text[kNumberTextSize] = {};
  kydbAngToSHighPrecision(value, kCurrentUnits, text, kNumberTextSize);
  edit.SetWindowText(text);
}

void Check(CButton& check, bool checked) { check.SetCheck(checked ? BST_CHECKED : BST_UNCHECKED); }

// The style named by the selected entry of the style list, or by its first entry.
KyDbTextStyleTableRecord* OpenShownStyle(const CComboBox& styles) {
  int selected = styles.GetCurSel();
  CString name;
  styles.GetLBText(selected >= 0 ? selected : 0, name);
  KyDbDatabase* pDatabase = kydbHostApplicationServices()->workingDatabase();
  KyDbTextStyleTable* pTable = nullptr;
  if (name.IsEmpty() || pDatabase == nullptr || pDatabase->getSymbolTable(pTable, KyDb::kForRead) != Qarn::eOk) {
    return nullptr;
  }
  KyDbTextStyleTableRecord* pStyle = nullptr;
  if (pTable->getAt(name, pStyle, KyDb::kForRead) != Qarn::eOk) pStyle = nullptr;
  pTable->close();
  return pStyle;
}

}  // namespace

void CTextTab::ApplyStyleDefaults() {
  KyDbTextStyleTableRecord* pStyle = OpenShownStyle(m_textStyleCombo);
  if (pStyle == nullptr) return;
  if (pStyle->textSize() != 0.0) ShowDistance(m_heightEdit, pStyle->textSize());
  ShowAngle(m_obliqueEdit, pStyle->obliquingAngle());
  ShowDistance(m_widthFactorEdit, pStyle->xScale());
  Check(m_backwardsCheck, (pStyle->flagBits() & kStyleBackwards) != 0);
  Check(m_upsideDownCheck, (pStyle->flagBits() & kStyleUpsideDown) != 0);
  m_textStyleId = pStyle->objectId();
  pStyle->close();
}

void CTextTab::ShowRecord(const CAttRcd* pRecord) {
  if (pRecord == nullptr) return;
  m_textStyleId = pRecord->m_styleId;
  m_horzMode = pRecord->m_horizontalMode;
  m_vertMode = pRecord->m_verticalMode;
  m_attachment = pRecord->m_mtextAttachment;
  ShowDistance(m_heightEdit, pRecord->m_height);
  ShowDistance(m_widthFactorEdit, pRecord->m_widthFactor);
  ShowAngle(m_rotationEdit, pRecord->m_rotation);
  ShowAngle(m_obliqueEdit, pRecord->m_oblique);
  Check(m_backwardsCheck, pRecord->m_mirroredInX != 0);
  Check(m_upsideDownCheck, pRecord->m_mirroredInY != 0);
  ShowDistance(m_boundaryWidthEdit, pRecord->m_boundaryWidth);
  Check(m_annotativeCheck, pRecord->m_annotative);
  m_annotativeLocked = pRecord->m_blockAnnotative;
  m_annotativeCheck.EnableWindow(m_annotativeLocked ? FALSE : TRUE);
}

namespace {

// The user is taken back to the refused text, on this tab.
bool RefuseEdit(CEAttEdit& session, CEdit& edit) {
  session.m_tabCtrl.SetActiveTab(kTextOptionsTab);
  edit.SetSel(0, -1);
  edit.SetFocus();
  return false;
}

bool CheckEdit(CEAttEdit& session, CKyUiEdit& edit) {
  if (!edit.IsWindowEnabled() || edit.Validate()) return true;
  return RefuseEdit(session, edit);
}

}  // namespace

bool CTextTab::ValidateHeight() { return CheckEdit(*m_pMainDialog, m_heightEdit); }

bool CTextTab::ValidateWidthFactor() { return CheckEdit(*m_pMainDialog, m_widthFactorEdit); }

bool CTextTab::ValidateRotation() { return CheckEdit(*m_pMainDialog, m_rotationEdit); }

bool CTextTab::ValidateOblique() {
  if (!m_obliqueEdit.IsWindowEnabled()) return true;
  if (!CheckEdit(*m_pMainDialog, m_obliqueEdit)) return false;
  CString text;
  m_obliqueEdit.GetWindowText(text);
  double angle = 0.0;
  kydbAngToF(text, kCurrentUnits, &angle);
  if (angle <= kObliqueRefusedAbove || angle >= kObliqueRefusedBelow) return true;
  RefuseEdit(*m_pMainDialog, m_obliqueEdit);
  kyedAlert(LoadResourceText(kStrObliqueRange));
  return false;
}

// No justification list entry is selected here, so there is no row to hold against the style;
// the justification shown stays the tab's.
bool CTextTab::ValidateJustification() { return true; }
