#pragma once

// The Text Options tab: text style, justification, height, rotation, width factor, oblique
// angle, mirroring, annotative scaling and the boundary width of the current record.

#include <cstdint>

#include "host/db/KyDbObjectId.h"
#include "host/ui/KyUiEdit.h"
#include "host/ui/VuUiTabChildDialog.h"
#include "host/win/AfxComboBox.h"
#include "host/win/AfxCtrls.h"

class CAttRcd;
class CEAttEdit;

class CTextTab : public CKyUiTabChildDialog {
 public:
  CTextTab();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void ShowDialogHelp() override;

  // The drawing's text styles, once per dialog.
  void LoadTextStyles();

  // Fills the controls from `pRecord`; the record's values win over its style's (TextTabRecord.cpp).
  void ShowRecord(const CAttRcd* pRecord);
  // What the selected text style (or the first listed one) puts into the controls.
  void ApplyStyleDefaults();

  // The checks before the tab's values are stored or written: each passes a disabled edit, and
  // a failing one brings the tab forward with the offending control focused.
  bool ValidateHeight();
  bool ValidateWidthFactor();
  bool ValidateOblique();
  bool ValidateRotation();
  bool ValidateJustification();

  CEAttEdit* m_pMainDialog;
  KyDbObjectId m_textStyleId;
  CButton m_backwardsCheck;
  CButton m_upsideDownCheck;
  CButton m_annotativeCheck;
  std::int32_t m_horzMode;
  std::int32_t m_vertMode;
  std::int32_t m_attachment;
  CKyUiNumericEdit m_widthFactorEdit;
  CKyUiNumericEdit m_heightEdit;
  CKyUiAngleEdit m_rotationEdit;
  CKyUiAngleEdit m_obliqueEdit;
  CComboBox m_textStyleCombo;
  CKyUiNumericEdit m_boundaryWidthEdit;
  bool m_annotativeLocked;
  bool m_validating;
};
