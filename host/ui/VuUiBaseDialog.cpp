/*
 * Links dialog windows to the settings store, the help handler and the resize layout. The client
 * size taken at initialization is the base for controls added afterwards, and each later WM_SIZE
 * passes the new size on. Column widths are stored under the dialog name, so that name must be set
 * before they are read or saved. The editor command state is held by the topmost dialog, so nested
 * dialogs hide and return together.
 */
#include "host/ui/VuUiBaseDialog.h"

#include "host/ui/SettingsStore.h"
#include "host/ui/UiHooks.h"

namespace {

// Counts by asking for columns until one is refused; the mask limits the query to the width.
int columnCount(CListCtrl* list) {
  LVCOLUMN column = {};
  column.mask = LVCF_WIDTH;
  int count = 0;
  while (list->GetColumn(count, &column)) ++count;
  return count;
}

CString columnsKey(CListCtrl* list) {
  CString key;
  // The control id keeps several lists of one dialog apart: list 1001 uses "Columns1001".
  key.Format(_T("Columns%d"), list->GetDlgCtrlID());
  return key;
}

}  // namespace

CVuUiBaseDialog::CVuUiBaseDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

CVuUiBaseDialog::~CVuUiBaseDialog() = default;

const AFX_MSGMAP* CVuUiBaseDialog::GetThisMessageMap() {
  using namespace ky::win;
  static const AFX_MSGMAP map =
      messageMap<CVuUiBaseDialog, CDialog>(onCommand(ID_HELP, &CVuUiBaseDialog::ShowDialogHelp));
  return &map;
}

const AFX_MSGMAP* CVuUiBaseDialog::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CVuUiBaseDialog::OnInitDialog() {
  BOOL result = CDialog::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  m_layout.setCurrentSize({client.Width(), client.Height()});
  return result;
}

BOOL CVuUiBaseDialog::GetColumnSizes(CListCtrl* list) {
  if (!list || !list->GetSafeHwnd() || m_dialogName.IsEmpty()) return FALSE;
  ky::ui::SettingsStore store(ky::ui::SettingsStore::currentPath());
  auto text = store.read(m_dialogName.str(), columnsKey(list).str());
  if (!text) return FALSE;
  auto widths = ky::ui::parseColumnWidths(*text, static_cast<std::size_t>(columnCount(list)));
  // Widths are checked as a whole before any is applied, so a bad entry leaves the columns
  // untouched.
  if (!widths) return FALSE;
  for (std::size_t i = 0; i < widths->size(); ++i) list->SetColumnWidth(static_cast<int>(i), (*widths)[i]);
  return TRUE;
}

BOOL CVuUiBaseDialog::SaveColumnSizes(CListCtrl* list) {
  if (!list || !list->GetSafeHwnd() || m_dialogName.IsEmpty()) return FALSE;
  std::vector<int> widths;
  for (int i = 0, count = columnCount(list); i < count; ++i) widths.push_back(list->GetColumnWidth(i));
  ky::ui::SettingsStore store(ky::ui::SettingsStore::currentPath());
  return store.write(m_dialogName.str(), columnsKey(list).str(), ky::ui::formatColumnWidths(widths)) ? TRUE : FALSE;
}

void CVuUiBaseDialog::ShowDialogHelp() { ky::ui::showHelp(m_helpFileName, m_helpPrefix + m_helpTag); }

// Climbs from a child window, such as a dialog placed inside another, to the first window that is
// no child. If that window is not a dialog of this class, the dialog itself is used.
CVuUiBaseDialog* CVuUiBaseDialog::topDialog() {
  HWND top = GetSafeHwnd();
  while (top && (::GetWindowLong(top, GWL_STYLE) & WS_CHILD) && ::GetParent(top)) top = ::GetParent(top);
  auto* dialog = dynamic_cast<CVuUiBaseDialog*>(CWnd::FromHandlePermanent(top));
  return dialog ? dialog : this;
}

void CVuUiBaseDialog::BeginEditorCommand() {
  CVuUiBaseDialog* top = topDialog();
  top->m_editorCommand = true;
  // The focus is read before hiding, since hiding the window can move it.
  top->m_focusBeforeCommand = ::GetFocus();
  top->ShowWindow(SW_HIDE);
}

void CVuUiBaseDialog::CompleteEditorCommand(BOOL restoreDialogs) {
  CVuUiBaseDialog* top = topDialog();
  if (!top->m_editorCommand) return;
  // Cleared before the Cancel message goes out, so that a cancel handler calling this method again
  // returns at once.
  top->m_editorCommand = false;
  if (!restoreDialogs) {
    // Sent as a click on Cancel, so the dialog's own cancel handling runs; the window is not shown
    // again first.
    top->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return;
  }
  top->ShowWindow(SW_SHOW);
  HWND focus = top->m_focusBeforeCommand;
  // The control may have been destroyed in the meantime, so it gets the focus only while it still
  // exists inside this dialog.
  if (focus && ::IsWindow(focus) && ::IsChild(top->GetSafeHwnd(), focus)) ::SetFocus(focus);
}

LRESULT CVuUiBaseDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HELP) {
    ShowDialogHelp();
    return TRUE;
  }
  // The base class handles the message first; the controls then follow the client size, not the
  // outer window size.
  LRESULT result = CDialog::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE && GetSafeHwnd()) {
    CRect client;
    GetClientRect(&client);
    followSize(client.Width(), client.Height());
  }
  return result;
}
