#pragma once

// The Properties tab: layer, linetype, color, lineweight and plot style of the current record.

#include <cstdint>

#include "host/db/KyCmColor.h"
#include "host/ui/VuUiTabChildDialog.h"
#include "host/win/AfxComboBox.h"
#include "host/win/CString.h"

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
  // The tab's copy of the current record's properties, all five written by the change engine.
  std::int32_t m_lineWeight;
  KyCmColor m_color;
  CString m_layerName;
  CString m_linetypeName;  // the drawing's global form
  CString m_plotStyleName;
  CComboBox m_layerCombo;
  CComboBox m_linetypeCombo;
  KyCmColor m_byBlockColor;
};
