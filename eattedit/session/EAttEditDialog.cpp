#include <algorithm>
#include <cstring>
#include <iterator>

#include "eattedit/module/Resources.h"
#include "eattedit/resources/KyEAtteditRes.h"
#include "eattedit/session/EAttEdit.h"
#include "eattedit/tabs/TabHelp.h"
#include "host/ed/kyedCommandLine.h"

// The editor's main dialog as a window: its controls, its initialisation, and the press on
// Cancel or Help that is taken before any control sees it.

namespace {

constexpr int kValueTextLimit = 255;
constexpr std::size_t kHelpTopicSize = 260;

const KyUiControlProperty kMainResizing[] = {
    {1070, KYUI_MOVEX, 100},
    {kSelectButtonId, KYUI_MOVEX, 100},
    {kTabControlId, KYUI_STRETCHXY, 100},
    {kApplyButtonId, KYUI_MOVEXY, 100},
    {IDOK, KYUI_MOVEXY, 100},
    {IDCANCEL, KYUI_MOVEXY, 100},
    {kHelpButtonId, KYUI_MOVEXY, 100},
};

const KyUiControlProperty kAttributeResizing[] = {
    {1001, KYUI_STRETCHXY, 100},
    {1028, KYUI_MOVEY, 100},
    {1029, KYUI_STRETCHX | KYUI_MOVEY, 100},
    {1033, KYUI_MOVEXY, 100},
};

const KyUiControlProperty kTextOptionsResizing[] = {
    {1015, KYUI_STRETCHX, 100}, {1014, KYUI_STRETCHX, 50}, {1026, KYUI_MOVEX, 50},    {1027, KYUI_MOVEX, 50},
    {1022, KYUI_STRETCHX, 50},  {1018, KYUI_MOVEX, 50},    {1020, KYUI_STRETCHX, 50}, {1020, KYUI_MOVEX, 50},
    {1024, KYUI_STRETCHX, 50},  {1019, KYUI_MOVEX, 50},    {1021, KYUI_STRETCHX, 50}, {1021, KYUI_MOVEX, 50},
    {1035, KYUI_MOVEX, 50},     {1023, KYUI_STRETCHX, 50}, {1023, KYUI_MOVEX, 50},
};

const KyUiControlProperty kPropertiesResizing[] = {
    {1002, KYUI_STRETCHX, 100}, {1004, KYUI_STRETCHX, 100}, {1016, KYUI_STRETCHX, 50},  {1007, KYUI_MOVEX, 50},
    {1003, KYUI_STRETCHX, 50},  {1003, KYUI_MOVEX, 50},     {1005, KYUI_STRETCHX, 100},
};

template <std::size_t N>
void Register(CVuUiBaseDialog& dialog, const KyUiControlProperty (&table)[N]) {
  dialog.SetControlProperty(table, static_cast<DWORD>(N));
}

}  // namespace

const AFX_MSGMAP* CEAttEdit::GetThisMessageMap() {
  using namespace ky::win;
  static const AFX_MSGMAP map = messageMap<CEAttEdit, CKyUiTabMainDialog>(
      onWmCreate(&CEAttEdit::OnCreate), onWmClose(&CEAttEdit::OnClose),
      onCommand(kHelpButtonId, &CEAttEdit::ShowDialogHelp), onBnClicked(kApplyButtonId, &CEAttEdit::OnApply),
      onBnClicked(kSelectButtonId, &CEAttEdit::OnSelectBlock),
      onNotify(TCN_SELCHANGE, kTabControlId, &CEAttEdit::OnSelChangeTab));
  return &map;
}

const AFX_MSGMAP* CEAttEdit::GetMessageMap() const { return GetThisMessageMap(); }

void CEAttEdit::DoDataExchange(CDataExchange* dx) {
  CKyUiTabMainDialog::DoDataExchange(dx);
  DDX_Control(dx, kSelectButtonId, m_selectButton);
  DDX_Control(dx, kTabControlId, m_tabCtrl);
}

int CEAttEdit::OnCreate(LPCREATESTRUCT) { return Default() == -1 ? -1 : 0; }

// For a dialog the default ends as Cancel.
void CEAttEdit::OnClose() { Default(); }

// A value still waiting for its delay is written as a value, and an edit of the Text Options tab
// that still has the focus writes its text option, before another tab's values become the ones
// the change engine writes.
void CEAttEdit::OnSelChangeTab(NMHDR*, LRESULT* result) {
  m_attTab.FlushPendingValue();
  CWnd* pFocus = CWnd::GetFocus();
  if (m_activeTab == kApplyTextOptions && pFocus != nullptr && m_textTab.IsChild(pFocus)) m_tabCtrl.SetFocus();
  m_activeTab = m_tabCtrl.GetActiveTab();
  *result = 0;
}

BOOL CEAttEdit::OnInitDialog() {
  SetDialogName(kEAttEditDialogName);
  CVuUiBaseDialog::OnInitDialog();
  BeginTransaction();
  m_selectButton.AutoLoad();
  PrepareContextHelp(*this);
  SetDlgItemText(kBlockNameId, m_blockName);
  AddTabs();
  RegisterResizeTables();
  LinkTabs();
  GetColumnSizes(&m_attTab.m_attList);
  m_attTab.FillAttributeList();
  m_propTab.LoadLayers();
  m_propTab.LoadLinetypes();
  m_textTab.LoadTextStyles();
  PrepareValueBox();
  ShowCurrentRecord();
  m_propTab.UpdateBlockColor();
  SetModified(false);
  m_attTab.UpdateValueLayout();
  m_liveApply = 1;
  return FALSE;
}

void CEAttEdit::AddTabs() {
  AddTab(kApplyValue, kStrAttributeTab, kDialogAttributeTab, &m_attTab);
  AddTab(kApplyTextOptions, kStrTextOptionsTab, kDialogTextTab, &m_textTab);
  AddTab(kApplyProperties, kStrPropertiesTab, kDialogPropertiesTab, &m_propTab);
}

// The tabs reach the session through their pointer back to the dialog.
void CEAttEdit::LinkTabs() {
  m_attTab.m_pMainDialog = this;
  m_textTab.m_pMainDialog = this;
  m_propTab.m_pMainDialog = this;
}

// At most 255 characters; fields in the value can be edited and stand out.
void CEAttEdit::PrepareValueBox() {
  m_attTab.m_valueEdit.LimitText(kValueTextLimit);
  m_attTab.m_valueEdit.SetFieldReadOnly(FALSE);
  m_attTab.m_valueEdit.SetHighlightFields(TRUE);
}

void CEAttEdit::RegisterResizeTables() {
  Register(*this, kMainResizing);
  Register(m_attTab, kAttributeResizing);
  Register(m_textTab, kTextOptionsResizing);
  Register(m_propTab, kPropertiesResizing);
}

void CEAttEdit::SetModified(bool modified) {
  m_modified = modified;
  if (CWnd* pApply = GetDlgItem(kApplyButtonId)) pApply->EnableWindow(modified ? TRUE : FALSE);
}

bool CEAttEdit::IsOverButton(int buttonId, POINT screenPoint) const {
  CWnd* pButton = GetDlgItem(buttonId);
  if (pButton == nullptr) return false;
  CRect rect;
  pButton->GetWindowRect(&rect);
  return rect.PtInRect(screenPoint) != FALSE;
}

// A press on Cancel closes the dialog before the edit box that has the focus can lose it and
// write its value. A press on Help shows the help at once and still reaches the button, whose
// command shows it again.
BOOL CEAttEdit::PreTranslateMessage(MSG* message) {
  if (message->message == WM_LBUTTONDOWN) {
    if (IsOverButton(IDCANCEL, message->pt)) {
      m_closing = true;
      OnCancel();
      return TRUE;
    }
    if (IsOverButton(kHelpButtonId, message->pt)) ShowDialogHelp();
  }
  return CKyUiTabMainDialog::PreTranslateMessage(message);
}

void CEAttEdit::ShowDialogHelp() {
  m_closing = false;
  TCHAR topic[kHelpTopicSize] = {};
  CString text = LoadResourceText(kStrHelpTopic);
  std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(text.GetLength()), kHelpTopicSize - 1);
  std::memcpy(topic, static_cast<LPCTSTR>(text), length * sizeof(TCHAR));
  kyedHelp(u"", topic, 0);
}
