#include "eattedit/etlib/Utility/Utility.h"
#include "eattedit/session/EAttEdit.h"
#include "eattedit/tabs/PropTab.h"
#include "eattedit/tabs/PropTabNames.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbHostApplicationServices.h"
#include "host/db/KyDbSymbolTables.h"

// The user's choices in the Properties tab. Each updates the tab's copy of the five properties;
// while the session writes live, the change engine then writes all five into the attribute.

namespace {

// The color list's position whose choice is written only when it holds color index 7.
constexpr int kGuardedColorPosition = 8;
constexpr int kGuardedColorIndex = 7;

}  // namespace

bool CPropTab::TakeLayerColor(const CString& layerName) {
  KyDbDatabase* pDatabase = kydbHostApplicationServices()->workingDatabase();
  KyDbLayerTable* pTable = nullptr;
  if (pDatabase == nullptr || pDatabase->getSymbolTable(pTable, KyDb::kForRead) != Qarn::eOk) return false;
  KyDbLayerTableRecord* pLayer = nullptr;
  bool opened = pTable->getAt(layerName, pLayer, KyDb::kForRead) == Qarn::eOk;
  if (opened) {
    m_layerColor = pLayer->color();
    CloseOrAbort(pLayer->close());
  }
  CloseOrAbort(pTable->close());
  if (opened) UpdateLayerColor();
  return opened;
}

// A layer that cannot be opened changes the name only: the color list and the drawing stay.
void CPropTab::OnSelChangeLayer() {
  m_layerName = m_layerCombo.GetLBString(m_layerCombo.GetCurSel());
  if (TakeLayerColor(m_layerName)) ApplyIfLive();
}

void CPropTab::OnSelChangeLinetype() {
  m_linetypeName = LinetypeGlobalName(m_linetypeCombo.GetLBString(m_linetypeCombo.GetCurSel()));
  ApplyIfLive();
}

void CPropTab::OnSelChangePlotStyle() {
  m_plotStyleName = m_plotStyleCombo.GetLBString(m_plotStyleCombo.GetCurSel());
  ApplyIfLive();
}

void CPropTab::OnSelChangeColor() {
  int selection = m_colorCombo.GetCurSel();
  if (!ResolveEntryColor(selection, m_color)) return;
  if (selection == kGuardedColorPosition && m_color.colorIndex() != kGuardedColorIndex) return;
  ApplyIfLive();
}

void CPropTab::OnSelChangeLineWeight() {
  m_lineWeight = m_lineWeightCombo.GetCurrentItemLineWeight();
  ApplyIfLive();
}
