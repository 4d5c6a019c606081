#include "eattedit/tabs/TextTab.h"

#include "eattedit/session/EAttEdit.h"
#include "eattedit/tabs/SymbolNames.h"
#include "eattedit/tabs/TabHelp.h"
#include "host/db/KyDbSymbolTables.h"

namespace {

constexpr int kTextStyleListId = 1015;

}  // namespace

// The main dialog sets the pointer back to itself during its initialisation.
CTextTab::CTextTab() : CKyUiTabChildDialog(nullptr, nullptr), m_pMainDialog(nullptr) {}

void CTextTab::DoDataExchange(CDataExchange* dx) {
  CKyUiTabChildDialog::DoDataExchange(dx);
  DDX_Control(dx, kTextStyleListId, m_textStyleCombo);
}

BOOL CTextTab::OnInitDialog() {
  CKyUiTabChildDialog::OnInitDialog();
  PrepareTabHelp(*this);
  return TRUE;
}

void CTextTab::ShowDialogHelp() { m_pMainDialog->ShowDialogHelp(); }

void CTextTab::LoadTextStyles() { AddSymbolNames<KyDbTextStyleTable>(m_textStyleCombo); }
