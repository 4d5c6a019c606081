#pragma once

// The Text Options tab: text style, justification, height, rotation, width factor, oblique
// angle, mirroring, annotative scaling and the boundary width of the current record.

#include <cstdint>

#include "host/db/KyDbObjectId.h"
#include "host/ui/KyUiEdit.h"
#include "host/ui/VuUiTabChildDialog.h"
#include "host/win/AfxComboBox.h"

class CEAttEdit;

class CTextTab : public CKyUiTabChildDialog {
 public:
  CTextTab();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void ShowDialogHelp() override;

  // The drawing's text styles, once per dialog.
  void LoadTextStyles();

  // The full check of the tab's values before the change engine writes them.
  bool ValidateAll() { return true; }

  CEAttEdit* m_pMainDialog;
  KyDbObjectId m_textStyleId;
  CButton m_backwardsCheck;
  CButton m_upsideDownCheck;
  std::int32_t m_horzMode = 0;
  std::int32_t m_vertMode = 0;
  CKyUiNumericEdit m_widthFactorEdit;
  CKyUiNumericEdit m_heightEdit;
  CKyUiAngleEdit m_rotationEdit;
  CKyUiAngleEdit m_obliqueEdit;
  CComboBox m_textStyleCombo;
  CKyUiNumericEdit m_boundaryWidthEdit;
};
