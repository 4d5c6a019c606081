#include "eattedit/records/AttRcd.h"
#include "eattedit/session/EAttEdit.h"
#include "eattedit/tabs/PropTab.h"
#include "eattedit/tabs/PropTabNames.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbHostApplicationServices.h"
#include "host/db/ReservedString.h"

// Showing a record in the Properties tab. Nothing here writes into the drawing: the session
// shows records with m_liveApply cleared, and the layer step below never calls the change
// engine.

namespace {

// Selects the entry whose text is `text`, ignoring case. A name that is not listed leaves the
// list without a selection rather than showing the entry of the record shown before.
bool SelectByText(CVuUiComboBox& list, const CString& text) {
  for (int index = 0, count = list.GetCount(); index < count; ++index) {
    if (list.GetLBString(index).CompareNoCase(text) == 0) {
      list.SetCurSel(index);
      return true;
    }
  }
  list.SetCurSel(-1);
  return false;
}

bool UsesColorDependentPlotStyles() {
  const KyDbDatabase* pDatabase = kydbHostApplicationServices()->workingDatabase();
  return pDatabase == nullptr || pDatabase->plotStyleMode();
}

}  // namespace

BOOL CPropTab::ResolveEntryColor(int index, KyCmColor& color) {
  CString text = m_colorCombo.GetLBString(index);
  if (text.CompareNoCase(kydbGetReservedString(KyDb::kByLayer, true)) == 0) return color.setColorIndex(256);
  if (text.CompareNoCase(kydbGetReservedString(KyDb::kByBlock, true)) == 0) return color.setColorIndex(0);
  return m_colorCombo.GetCurrentItemColor(color);
}

void CPropTab::ShowRecord(CAttRcd* pRecord) {
  if (pRecord == nullptr) return;
  const CAttRcd& record = *pRecord;
  m_layerName = record.m_layer;
  m_linetypeName = record.m_linetype;

  // The first entry of the record's color, or a recently used entry added for it.
  int colorEntry = CB_ERR;
  for (int index = 0, count = m_colorCombo.GetCount(); index < count && colorEntry == CB_ERR; ++index) {
    m_colorCombo.SetCurSel(index);
    KyCmColor entryColor;
    if (ResolveEntryColor(index, entryColor) && entryColor == record.m_entityColor) colorEntry = index;
  }
  if (colorEntry == CB_ERR) colorEntry = m_colorCombo.AddColorToMRU(record.m_entityColor);
  m_colorCombo.SetCurSel(colorEntry);
  ResolveEntryColor(colorEntry, m_color);

  m_lineWeightCombo.SetCurSel(m_lineWeightCombo.FindItemByLineWeight(record.m_entityLineWeight));
  m_lineWeight = m_lineWeightCombo.GetCurrentItemLineWeight();

  SelectByText(m_linetypeCombo, LinetypeDisplayName(record.m_linetype));
  bool layerListed = SelectByText(m_layerCombo, m_layerName);

  if (UsesColorDependentPlotStyles()) {
    m_plotStyleCombo.SetColorDependentMode(TRUE);
  } else {
    m_plotStyleCombo.SetUseOther(0);
    m_plotStyleCombo.AddItems();
    SelectByText(m_plotStyleCombo, record.m_plotStyle);
    m_plotStyleName = record.m_plotStyle;
  }

  // A layer that is not listed (one of an external reference) stays the record's own, so that a
  // later write of another property never moves the attribute to the layer listed before.
  if (layerListed) m_layerName = m_layerCombo.GetLBString(m_layerCombo.GetCurSel());
  TakeLayerColor(m_layerName);
  UpdateBlockColor();
}

void CPropTab::UpdateLayerColor() {
  int selection = m_colorCombo.GetCurSel();
  m_colorCombo.AddItems();
  m_colorCombo.SetLayerColor(m_layerColor);
  m_colorCombo.SetCurSel(selection);
}

void CPropTab::UpdateBlockColor() {
  int selection = m_colorCombo.GetCurSel();
  m_colorCombo.SetBlockColor(m_pMainDialog->m_blockColor);
  m_colorCombo.AddItems();
  m_colorCombo.SetCurSel(selection);
}
