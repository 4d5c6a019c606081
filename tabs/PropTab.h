#pragma once

// The Properties tab: layer, linetype, color, lineweight and plot style of the current record.

#include "host/db/KyCmColor.h"
#include "host/ui/VuUiTabChildDialog.h"
#include "host/win/AfxComboBox.h"

class CEAttEdit;

class CPropTab : public CKyUiTabChildDialog {
 public:
  CPropTab();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void ShowDialogHelp() override;

  // The drawing's layers and linetypes, once per dialog.
  void LoadLayers();
  void LoadLinetypes();
  // Takes the block's color as the one the color list offers for ByBlock.
  void UpdateBlockColor();

  CEAttEdit* m_pMainDialog;
  CComboBox m_layerCombo;
  CComboBox m_linetypeCombo;
  KyCmColor m_byBlockColor;
};
