#pragma once

// The Text Options tab: text style, justification, height, rotation, width factor, oblique
// angle, mirroring, annotative scaling and the boundary width of the current record.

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

  CEAttEdit* m_pMainDialog;
  CComboBox m_textStyleCombo;
};
