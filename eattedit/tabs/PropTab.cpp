#include "eattedit/tabs/PropTab.h"

#include "eattedit/session/EAttEdit.h"
#include "eattedit/tabs/SymbolNames.h"
#include "eattedit/tabs/TabHelp.h"
#include "host/db/KyDbSymbolTables.h"

namespace {

constexpr int kColorListId = 1016;
constexpr int kLayerListId = 1002;
constexpr int kLinetypeListId = 1004;

}  // namespace

// The main dialog sets the pointer back to itself during its initialisation.
CPropTab::CPropTab()
    : CKyUiTabChildDialog(nullptr, nullptr), m_pMainDialog(nullptr), m_lineWeight(KyDb::kLnWtByLayer) {}

void CPropTab::DoDataExchange(CDataExchange* dx) {
  CKyUiTabChildDialog::DoDataExchange(dx);
  DDX_Control(dx, kColorListId, m_colorCombo);
  DDX_Control(dx, kLayerListId, m_layerCombo);
  DDX_Control(dx, kLinetypeListId, m_linetypeCombo);
}

BOOL CPropTab::OnInitDialog() {
  CKyUiTabChildDialog::OnInitDialog();
  PrepareTabHelp(*this);
  return TRUE;
}

void CPropTab::ShowDialogHelp() { m_pMainDialog->ShowDialogHelp(); }

void CPropTab::LoadLayers() { AddSymbolNames<KyDbLayerTable>(m_layerCombo); }

void CPropTab::LoadLinetypes() { AddSymbolNames<KyDbLinetypeTable>(m_linetypeCombo); }

void CPropTab::UpdateBlockColor() {
  m_byBlockColor = m_pMainDialog->m_blockColor;
  m_colorCombo.SetBlockColor(m_byBlockColor);
}
