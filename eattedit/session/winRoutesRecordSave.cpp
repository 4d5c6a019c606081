#include "eattedit/records/AttRcd.h"
#include "eattedit/session/EAttEdit.h"
#include "eattedit/session/winRoutesColor.h"
#include "eattedit/session/winRoutesValue.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbField.h"
#include "host/db/KyDbHostApplicationServices.h"
#include "host/db/KyResultCodes.h"
#include "host/db/Units.h"

// Storing the tabs' values in the current record before another record becomes current. The
// text options are checked first; a refused one keeps the record as it was and the user at the
// refused box. Typed sizes and angles are stored only once the user has typed them in this
// session, so that a record keeps its own where the user changed nothing.

namespace {

constexpr int kCurrentUnits = -1;

bool UsesNamedPlotStyles() {
  const KyDbDatabase* pDatabase = kydbHostApplicationServices()->workingDatabase();
  return pDatabase != nullptr && !pDatabase->plotStyleMode();
}

bool IsChecked(const CButton& check) { return check.GetCheck() == BST_CHECKED; }

void StoreDistance(const CEdit& edit, double& value) {
  CString text;
  edit.GetWindowText(text);
  double read = 0.0;
  if (kydbDisToF(text, kCurrentUnits, &read) == RTNORM) value = read;
}

void StoreAngle(const CEdit& edit, double& value) {
  CString text;
  edit.GetWindowText(text);
  double read = 0.0;
  if (kydbAngToF(text, kCurrentUnits, &read) == RTNORM) value = read;
}

void StoreProperties(CAttRcd& record, const CPropTab& propTab) {
  record.m_layer = propTab.m_layerName;
  record.m_linetype = propTab.m_linetypeName;
  if (UsesNamedPlotStyles()) record.m_plotStyle = propTab.m_plotStyleName;
  KyCmColor color;
  if (SelectedListColor(propTab.m_colorCombo, color) && !(color == record.m_entityColor)) record.m_entityColor = color;
  record.m_entityLineWeight = propTab.m_lineWeight;
}

void StoreTextOptions(CAttRcd& record, const CTextTab& textTab, int textEdits) {
  bool singleLine = record.m_isMText == 0;
  record.m_styleId = textTab.m_textStyleId;
  record.m_horizontalMode = textTab.m_horzMode;
  record.m_verticalMode = textTab.m_vertMode;
  record.m_mtextAttachment = textTab.m_attachment;
  if (textEdits & kTextEditHeight) StoreDistance(textTab.m_heightEdit, record.m_height);
  if ((textEdits & kTextEditWidthFactor) && singleLine) StoreDistance(textTab.m_widthFactorEdit, record.m_widthFactor);
  if (textEdits & kTextEditRotation) StoreAngle(textTab.m_rotationEdit, record.m_rotation);
  if ((textEdits & kTextEditOblique) && singleLine) StoreAngle(textTab.m_obliqueEdit, record.m_oblique);
  if ((textEdits & kTextEditBoundaryWidth) && !singleLine) {
    StoreDistance(textTab.m_boundaryWidthEdit, record.m_boundaryWidth);
  }
  if (singleLine) record.m_mirroredInX = IsChecked(textTab.m_backwardsCheck) ? 1 : 0;
  record.m_annotative = IsChecked(textTab.m_annotativeCheck);
  if (singleLine) record.m_mirroredInY = IsChecked(textTab.m_upsideDownCheck) ? 1 : 0;
}

}  // namespace

bool CEAttEdit::TextOptionsAreValid() {
  m_textTab.m_validating = true;
  bool valid = m_textTab.ValidateHeight() && m_textTab.ValidateWidthFactor() && m_textTab.ValidateOblique() &&
               m_textTab.ValidateRotation() && m_textTab.ValidateBoundaryWidth() && m_textTab.ValidateJustification();
  m_textTab.m_validating = false;
  return valid;
}

// The value box's fields go into the working field whenever either holds any, so that fields
// typed over leave it too; the list row changes only with the value.
void CEAttEdit::StoreValue(CAttRcd& record) {
  if (record.m_isMText != 0) {
    RewriteRecordRow(record);
    return;
  }
  CKyFdUiEdit& valueEdit = m_attTab.m_valueEdit;
  bool modified = valueEdit.GetModify() != FALSE;
  if (record.m_pField != nullptr && (valueEdit.HasFields() || HasChildFields(record.m_pField))) {
    valueEdit.StoreField(record.m_pField);
  }
  if (!modified) return;
  valueEdit.GetText(record.m_value, 0);
  RewriteRecordRow(record);
}

void CEAttEdit::SaveCurrentRecord() {
  if (m_pCurrentRecord == nullptr) return;
  if (!TextOptionsAreValid()) {
    m_tabCtrl.SetActiveTab(m_activeTab);
    return;
  }
  StoreProperties(*m_pCurrentRecord, m_propTab);
  StoreTextOptions(*m_pCurrentRecord, m_textTab, m_textEdits);
  StoreValue(*m_pCurrentRecord);
  ApplyAnnotative();
}
