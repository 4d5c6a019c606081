#include "eattedit/tabs/TextTab.h"

#include "eattedit/session/EAttEdit.h"
#include "eattedit/tabs/SymbolNames.h"
#include "eattedit/tabs/TabHelp.h"
#include "host/db/KyDbSymbolTables.h"

namespace {

constexpr int kRotationEditId = 1024;
constexpr int kHeightEditId = 1022;
constexpr int kWidthFactorEditId = 1020;
constexpr int kObliqueEditId = 1021;
constexpr int kTextStyleListId = 1015;
constexpr int kBackwardsCheckId = 1026;
constexpr int kUpsideDownCheckId = 1027;
constexpr int kBoundaryWidthEditId = 1023;
constexpr int kAnnotativeCheckId = 1034;

}  // namespace

// The main dialog sets the pointer back to itself during its initialisation.
CTextTab::CTextTab()
    : CKyUiTabChildDialog(nullptr, nullptr),
      m_pMainDialog(nullptr),
      m_horzMode(0),
      m_vertMode(0),
      m_attachment(1),
      m_annotativeLocked(false),
      m_validating(false) {}

void CTextTab::DoDataExchange(CDataExchange* dx) {
  CKyUiTabChildDialog::DoDataExchange(dx);
  DDX_Control(dx, kRotationEditId, m_rotationEdit);
  DDX_Control(dx, kHeightEditId, m_heightEdit);
  DDX_Control(dx, kWidthFactorEditId, m_widthFactorEdit);
  DDX_Control(dx, kObliqueEditId, m_obliqueEdit);
  DDX_Control(dx, kTextStyleListId, m_textStyleCombo);
  DDX_Control(dx, kBackwardsCheckId, m_backwardsCheck);
  DDX_Control(dx, kUpsideDownCheckId, m_upsideDownCheck);
  DDX_Control(dx, kBoundaryWidthEditId, m_boundaryWidthEdit);
  DDX_Control(dx, kAnnotativeCheckId, m_annotativeCheck);
}

BOOL CTextTab::OnInitDialog() {
  CKyUiTabChildDialog::OnInitDialog();
  PrepareTabHelp(*this);
  return TRUE;
}

void CTextTab::ShowDialogHelp() { m_pMainDialog->ShowDialogHelp(); }

void CTextTab::LoadTextStyles() { AddSymbolNames<KyDbTextStyleTable>(m_textStyleCombo); }
