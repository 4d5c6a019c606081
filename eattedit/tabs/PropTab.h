#pragma once

// The Properties tab: layer, linetype, color, lineweight and plot style of the current record.

#include <cstdint>

#include "eattedit/tabs/KyEAttEditColorComboBox.h"
#include "host/db/KyCmColor.h"
#include "host/ui/VuUiTabChildDialog.h"
#include "host/win/AfxComboBox.h"
#include "host/win/CString.h"

class CAttRcd;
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
  // Shows the record's properties and takes them as the tab's own (PropTabRecord.cpp).
  void ShowRecord(const CAttRcd* pRecord);
  // Takes the block's color as the one the color list offers for ByBlock.
  void UpdateBlockColor();

  CEAttEdit* m_pMainDialog;
  // The tab's copy of the current record's properties, all five written by the change engine.
  std::int32_t m_lineWeight;
  KyCmColor m_color;
  CString m_layerName;
  CString m_linetypeName;  // the drawing's global form
  CString m_plotStyleName;
  KyEAttEditColorComboBox m_colorCombo;
  CComboBox m_layerCombo;
  CComboBox m_linetypeCombo;
  KyCmColor m_byBlockColor;
};
