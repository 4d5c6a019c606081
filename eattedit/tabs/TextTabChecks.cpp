#include <optional>

#include "eattedit/module/Resources.h"
#include "eattedit/records/AttRcd.h"
#include "eattedit/resources/KyEAtteditRes.h"
#include "eattedit/session/EAttEdit.h"
#include "eattedit/tabs/TextOptionNumbers.h"
#include "eattedit/tabs/TextTab.h"
#include "host/ed/kyedCommandLine.h"
#include "host/win/MessageBox.h"

// The checks of the Text Options tab's values before they are written, in the order the user
// reads the tab. A refused value brings the tab forward and puts the user back on the control;
// m_validating keeps the focus that moves meanwhile from writing.

bool CTextTab::RefuseEdit(CEdit& edit) {
  m_pMainDialog->m_tabCtrl.SetActiveTab(kApplyTextOptions);
  edit.SendMessage(EM_SETSEL, 0, -1);
  edit.SendMessage(EM_SCROLLCARET);
  edit.SetFocus();
  return false;
}

// A disabled edit holds nothing the change engine writes.
bool CTextTab::ValidateNumberEdit(CKyUiEdit& edit) {
  if (!edit.IsWindowEnabled() || edit.Validate()) return true;
  return RefuseEdit(edit);
}

// The edit takes a height of 0, which the attribute refuses without a word: the tab would show
// a height that never reached the drawing.
bool CTextTab::ValidateHeight() {
  if (!ValidateNumberEdit(m_heightEdit)) return false;
  if (!m_heightEdit.IsWindowEnabled()) return true;
  CString text;
  m_heightEdit.GetWindowText(text);
  std::optional<double> height = DistanceOf(text);
  if (height && *height > 0.0) return true;
  return RefuseEdit(m_heightEdit);
}

bool CTextTab::ValidateWidthFactor() { return ValidateNumberEdit(m_widthFactorEdit); }

bool CTextTab::ValidateRotation() { return ValidateNumberEdit(m_rotationEdit); }

// The box is marked also when a style chosen for a single-line attribute empties it, so the
// mark alone does not tell a typed width: the width the box was given for the attribute passes.
bool CTextTab::ValidateBoundaryWidth() {
  if ((m_pMainDialog->m_textEdits & kTextEditBoundaryWidth) == 0) return true;
  const CAttRcd* pRecord = m_pMainDialog->m_pCurrentRecord;
  CString text;
  m_boundaryWidthEdit.GetWindowText(text);
  if (pRecord != nullptr && text == DistanceText(pRecord->m_boundaryWidth)) return true;
  return ValidateNumberEdit(m_boundaryWidthEdit);
}

bool CTextTab::ValidateOblique() {
  if (!m_obliqueEdit.IsWindowEnabled()) return true;
  if (!ValidateNumberEdit(m_obliqueEdit)) return false;
  CString text;
  m_obliqueEdit.GetWindowText(text);
  if (ObliqueAngleAllowed(ReadAngleText(text))) return true;
  RefuseEdit(m_obliqueEdit);
  kyedAlert(LoadResourceText(kStrObliqueRange));
  return false;
}

// With no justification selected there is nothing to check, and the record's own
// justification stays. A table that cannot be read fails without a message.
bool CTextTab::ValidateJustification() {
  int row = SelectedJustificationRow();
  if (row < 0) return true;
  TextStyleFacts facts;
  StyleLookup lookup = LookUpShownStyle(facts);
  if (lookup == StyleLookup::TableUnreadable) return false;
  TextStyleDirection direction = lookup == StyleLookup::Found ? facts.direction : TextStyleDirection::Horizontal;
  if (!JustificationAllowed(direction, row)) {
    m_pMainDialog->m_tabCtrl.SetActiveTab(kApplyTextOptions);
    AfxMessageBox(LoadResourceText(kStrJustificationVertical), MB_OK);
    m_justificationCombo.SetFocus();
    return false;
  }
  const JustificationEntry& entry = kJustificationTable[row];
  m_horzMode = entry.horzMode;
  m_vertMode = entry.vertMode;
  m_attachment = entry.attachment;
  return true;
}

bool CTextTab::ValidateAll() {
  m_validating = true;
  bool valid = ValidateHeight() && ValidateWidthFactor() && ValidateOblique() && ValidateRotation() &&
               ValidateBoundaryWidth() && ValidateJustification();
  m_validating = false;
  return valid;
}
