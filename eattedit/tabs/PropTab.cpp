#include "eattedit/tabs/PropTab.h"

#include "eattedit/session/EAttEdit.h"
#include "eattedit/tabs/TabHelp.h"
#include "host/db/KyDb.h"

namespace {

constexpr int kColorListId = 1016;
constexpr int kLayerListId = 1002;
constexpr int kLineWeightListId = 1003;
constexpr int kPlotStyleListId = 1005;
constexpr int kLinetypeListId = 1004;

}  // namespace

// The main dialog sets the pointer back to itself during its initialisation; the lineweight
// takes its first real value when the first record is shown.
CPropTab::CPropTab()
    : CKyUiTabChildDialog(nullptr, nullptr), m_pMainDialog(nullptr), m_lineWeight(KyDb::kLnWtByLayer) {}

CPropTab::~CPropTab() = default;

const AFX_MSGMAP* CPropTab::GetThisMessageMap() {
  using namespace ky::win;
  static const AFX_MSGMAP map =
      messageMap<CPropTab, CKyUiTabChildDialog>(onCbnSelChange(kLayerListId, &CPropTab::OnSelChangeLayer),
                                                onCbnSelChange(kLinetypeListId, &CPropTab::OnSelChangeLinetype),
                                                onCbnSelChange(kColorListId, &CPropTab::OnSelChangeColor),
                                                onCbnSelChange(kLineWeightListId, &CPropTab::OnSelChangeLineWeight),
                                                onCbnSelChange(kPlotStyleListId, &CPropTab::OnSelChangePlotStyle));
  return &map;
}

const AFX_MSGMAP* CPropTab::GetMessageMap() const { return GetThisMessageMap(); }

void CPropTab::DoDataExchange(CDataExchange* dx) {
  CKyUiTabChildDialog::DoDataExchange(dx);
  DDX_Control(dx, kColorListId, m_colorCombo);
  DDX_Control(dx, kLayerListId, m_layerCombo);
  DDX_Control(dx, kLineWeightListId, m_lineWeightCombo);
  DDX_Control(dx, kPlotStyleListId, m_plotStyleCombo);
  DDX_Control(dx, kLinetypeListId, m_linetypeCombo);
}

BOOL CPropTab::OnInitDialog() {
  CKyUiTabChildDialog::OnInitDialog();
  PrepareTabHelp(*this);
  return TRUE;
}

void CPropTab::ShowDialogHelp() {
  if (CVuUiTabMainDialog* pMainDialog = GetMainDialog()) pMainDialog->ShowDialogHelp();
}

// Filling the lists while a record is shown runs with m_liveApply cleared and writes nothing.
void CPropTab::ApplyIfLive() {
  if (m_pMainDialog->m_liveApply != 0) m_pMainDialog->ApplyToDrawing();
}
