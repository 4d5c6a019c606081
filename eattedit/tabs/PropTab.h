#pragma once

// The Properties tab: layer, linetype, color, lineweight and plot style of the current record.
// The tab keeps its own copy of the five values; every choice in a list updates that copy and,
// while the session writes live, has the change engine write all five into the attribute.

#include <cstdint>

#include "eattedit/tabs/KyEAttEditColorComboBox.h"
#include "host/db/KyCmColor.h"
#include "host/ui/KyUiLineWeightComboBox.h"
#include "host/ui/KyUiPlotStyleNamesComboBox.h"
#include "host/ui/VuUiComboBox.h"
#include "host/ui/VuUiTabChildDialog.h"
#include "host/win/CString.h"

class CAttRcd;
class CEAttEdit;

class CPropTab : public CKyUiTabChildDialog {
 public:
  CPropTab();
  ~CPropTab() override;

  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void ShowDialogHelp() override;

  // The drawing's layers and linetypes, once per dialog (PropTabLoad.cpp).
  void LoadLayers();
  void LoadLinetypes();

  // Shows a record's properties without writing anything (PropTabRecord.cpp).
  void ShowRecord(CAttRcd* pRecord);
  // The color list re-filled, keeping the selection's position, with the layer color or the
  // main dialog's block color.
  void UpdateLayerColor();
  void UpdateBlockColor();
  // The color that the color list's entry `index` stands for: 256 for ByLayer, 0 for ByBlock,
  // otherwise the list's color of its selected entry, so that entry must be the selected one.
  // FALSE when the entry has no color.
  BOOL ResolveEntryColor(int index, KyCmColor& color);

  // The lists' CBN_SELCHANGE (PropTabChoices.cpp).
  void OnSelChangeLayer();
  void OnSelChangeLinetype();
  void OnSelChangeColor();
  void OnSelChangeLineWeight();
  void OnSelChangePlotStyle();

  CEAttEdit* m_pMainDialog;
  std::int32_t m_lineWeight;
  KyCmColor m_color;
  CString m_layerName;
  CString m_linetypeName;  // the drawing's global form
  CString m_plotStyleName;
  KyEAttEditColorComboBox m_colorCombo;
  CKyUiSymbolComboBox m_layerCombo;
  CKyUiSymbolComboBox m_linetypeCombo;
  CKyUiLineWeightComboBox m_lineWeightCombo;
  CKyUiPlotStyleNamesComboBox m_plotStyleCombo;
  KyCmColor m_layerColor;

 private:
  // The layer step of a layer choice: the named layer gives the layer color and the color list
  // is re-filled with it. FALSE when the layer cannot be opened.
  bool TakeLayerColor(const CString& layerName);
  void ApplyIfLive();
};
