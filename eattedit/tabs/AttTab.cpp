/*
 * Sets up the Attribute tab's controls, routes their messages to the handlers and loads the
 * block's attributes into the main dialog's records. The main dialog must have linked itself to
 * the tab before loading, as both the block to read and the list to fill belong to it. When the
 * main dialog closes, a shown field takes the box's content first.
 */
#include "eattedit/tabs/AttTab.h"

#include <cassert>

#include "eattedit/module/Resources.h"
#include "eattedit/records/AttRcdLoader.h"
#include "eattedit/resources/KyEAtteditRes.h"
#include "eattedit/session/EAttEdit.h"
#include "eattedit/tabs/TabHelp.h"
#include "host/db/KyDbField.h"

namespace {

struct Column {
  UINT header;
  int width;
};

// The order fixes the subitem numbers: tag 0, prompt 1, value 2, the same ones SaveCurrentRecord
// writes to. The widths add up to 304.
constexpr Column kColumns[] = {{kStrTagHeader, 80}, {kStrPromptHeader, 120}, {kStrValueHeader, 104}};

}  // namespace

// The main dialog sets the pointer back to itself during its initialisation.
CAttTab::CAttTab()
    : CKyUiTabChildDialog(nullptr, nullptr),
      m_pMainDialog(nullptr),
      m_pShownField(nullptr),
      m_filling(false),
      m_valuePending(false) {}

const AFX_MSGMAP* CAttTab::GetThisMessageMap() {
  using namespace ky::win;
  static const AFX_MSGMAP map = messageMap<CAttTab, CKyUiTabChildDialog>(
      onNotify(LVN_ITEMCHANGED, kAttListId, &CAttTab::OnItemChangedAttList),
      onEnChange(kValueEditId, &CAttTab::OnChangeValue), onBnClicked(kEditMTextId, &CAttTab::OnClickedEditMText),
      onNotify(NM_CUSTOMDRAW, kAttListId, &CAttTab::OnCustomDrawAttList), onWmTimer(&CAttTab::OnValueTimer));
  return &map;
}

const AFX_MSGMAP* CAttTab::GetMessageMap() const { return GetThisMessageMap(); }

void CAttTab::DoDataExchange(CDataExchange* dx) {
  CKyUiTabChildDialog::DoDataExchange(dx);
  DDX_Control(dx, kAttListId, m_attList);
  DDX_Control(dx, kValueEditId, m_valueEdit);
}

BOOL CAttTab::OnInitDialog() {
  SetDialogName(kEAttEditDialogName);
  // Has to come before the column setup, which needs the list control attached by DoDataExchange.
  CKyUiTabChildDialog::OnInitDialog();
  PrepareTabHelp(*this);
  for (int column = 0; column < static_cast<int>(std::size(kColumns)); ++column) {
    m_attList.InsertColumn(column, LoadResourceText(kColumns[column].header), LVCFMT_LEFT, kColumns[column].width);
  }
  // Added to the styles already set, so that a click on the prompt or value selects the row too.
  m_attList.SetExtendedStyle(m_attList.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  SetUseTips(1);
  if (CToolTipCtrl* pTips = GetToolTipCtrl()) {
    // Once a maximum width is set, a tooltip honours line breaks in its text; one this large
    // leaves wrapping to those breaks.
    pTips->SetMaxTipWidth(32767);
    if (CWnd* pButton = GetDlgItem(kEditMTextId)) pTips->AddTool(pButton, kStrEditMTextTip);
  }
  return TRUE;
}

void CAttTab::ShowDialogHelp() {
  if (CVuUiTabMainDialog* pMainDialog = GetMainDialog()) pMainDialog->ShowDialogHelp();
}

void CAttTab::OnMainDialogCancel() {
  // Done on Cancel as well as on OK, and before the base class handles the closing.
  if (m_pShownField != nullptr) m_valueEdit.StoreField(m_pShownField);
  CKyUiTabChildDialog::OnMainDialogCancel();
}

void CAttTab::OnMainDialogOK() {
  if (m_pShownField != nullptr) m_valueEdit.StoreField(m_pShownField);
  CKyUiTabChildDialog::OnMainDialogOK();
}

Qarn::ErrorStatus CAttTab::LoadRecords() {
  assert(m_pMainDialog != nullptr && "the main dialog links its tabs before loading");
  return LoadAttRcds(m_pMainDialog->m_blockRefId, m_pMainDialog->m_blockName, m_pMainDialog->m_records);
}
