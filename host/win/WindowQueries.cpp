/*
 * Takes a snapshot of a control as a user would see it. controlState settles the kind first, from
 * the dialog data, the class name and the button style, then reads the common properties, and
 * finally lets the kind choose which list to fill. Text, entries and selections are mostly fetched
 * by message, so a subclassed control answers for itself. List rows also need a color, taken from
 * the last painting or else asked of custom draw; calling paintPending beforehand makes the
 * painted ones current.
 */
#include "host/win/WindowQueries.h"

#include <algorithm>

#include "host/win/CommCtrl.h"
#include "host/win/DialogData.h"
#include "host/win/ListViewData.h"
#include "host/win/MessageQueue.h"
#include "host/win/WindowInternals.h"

namespace ky::win {
namespace {

// Folds copies of both names, so the window's own spelling is untouched and A to Z compare without
// case.
bool is(HWND hwnd, const char16_t* name) {
  std::u16string a = hwnd->className, b = name;
  for (auto* s : {&a, &b})
    for (char16_t& c : *s)
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return a == b;
}

ControlKind buttonKind(DWORD style) {
  // The button type is a number in the low bits, not a set of flags, so it is masked and compared
  // whole. BS_GROUPBOX (7) contains the bit of BS_CHECKBOX (2), and a bit test would confuse them.
  switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
      return ControlKind::CheckBox;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return ControlKind::RadioButton;
    case BS_GROUPBOX:
      return ControlKind::GroupBox;
    case BS_OWNERDRAW:
      return ControlKind::OwnerDrawButton;
  }
  // Plain and default push buttons end up here, as does any type not listed above.
  return ControlKind::PushButton;
}

std::u16string windowText(HWND hwnd) {
  // The reported length leaves out the terminator: "OK" needs a buffer of 3 units, which is then
  // cut back to the 2 that were copied.
  std::u16string text(static_cast<size_t>(GetWindowTextLength(hwnd)) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

void fillCombo(HWND hwnd, ControlState& state) {
  int count = static_cast<int>(SendMessage(hwnd, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::u16string text(static_cast<size_t>(SendMessage(hwnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0)) + 1, u'\0');
    text.resize(static_cast<size_t>(
        SendMessage(hwnd, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()))));
    state.entries.push_back(text);
  }
  // With nothing selected the combo box answers CB_ERR (-1), the same value that ControlState
  // starts with.
  state.selection = static_cast<int>(SendMessage(hwnd, CB_GETCURSEL, 0, 0));
}

void fillTabs(HWND hwnd, ControlState& state) {
  int count = static_cast<int>(SendMessage(hwnd, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // Cleared for each tab, so an item that writes no text gives an empty entry rather than the
    // previous tab's text.
    char16_t buffer[512] = {};
    TCITEM item;
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = 512;
    SendMessage(hwnd, TCM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    state.entries.push_back(buffer);
  }
  state.selection = static_cast<int>(SendMessage(hwnd, TCM_GETCURSEL, 0, 0));
}

// Rows that the last painting did not reach get their color from custom draw as painting
// would give it.
void fillList(HWND hwnd, ControlState& state) {
  const ListViewData& data = listViewData(hwnd);
  for (const auto& column : data.columns) state.entries.push_back(column.text);
  LRESULT answer = CDRF_DODEFAULT;
  bool probed = false;
  // The row count and each row are fetched afresh, because the notification below runs the
  // parent's code, which may change the list.
  for (int i = 0; i < static_cast<int>(listViewData(hwnd).rows.size()); ++i) {
    // The parent is asked at most once, and only when some row has no painted color. Its answer
    // then serves the later rows too; rows before the first such row never need it.
    if (listViewData(hwnd).rows[static_cast<size_t>(i)].paintedColor == CLR_NONE && !probed) {
      NMLVCUSTOMDRAW draw;
      draw.nmcd.dwDrawStage = CDDS_PREPAINT;
      answer = notifyParent(hwnd, draw.nmcd.hdr, NM_CUSTOMDRAW);
      probed = true;
    }
    const auto& row = listViewData(hwnd).rows[static_cast<size_t>(i)];
    ListRow out{row.texts, (row.state & LVIS_SELECTED) != 0, row.paintedColor};
    // Pads short rows to one text per column: a row with 1 text in a list of 3 columns gains 2
    // empty ones. Longer rows keep their extra texts.
    out.texts.resize(std::max(out.texts.size(), data.columns.size()));
    if (out.textColor == CLR_NONE)
      out.textColor = customDrawColor(hwnd, i, answer, nullptr, rowRect(hwnd, i, LVIR_BOUNDS));
    // Only the first selected row is recorded here; the others show in their own selected flags.
    if (out.selected && state.selection < 0) state.selection = i;
    state.rows.push_back(std::move(out));
  }
}

// The parent field is the owner for a top-level window, so this walk crosses from a pop-up into
// its owner's tree. A window does not count as below itself.
bool ownedBelow(HWND owner, HWND hwnd) {
  for (HWND ancestor = hwnd->parent; ancestor != nullptr; ancestor = ancestor->parent)
    if (ancestor == owner) return true;
  return false;
}

// Tool tips are pop-ups owned by the dialog that shows them, with the control as the tool.
std::u16string tipOf(HWND hwnd) {
  for (HWND tips : topLevelWindows()) {
    // The list is a copy, and the messages sent in earlier rounds may have destroyed some of its
    // windows, so each is tested before its fields are read.
    if (!liveWindow(tips) || !is(tips, TOOLTIPS_CLASS) || tips->parent == nullptr || !ownedBelow(tips->parent, hwnd))
      continue;
    constexpr int kRoom = 4096;
    std::u16string text(kRoom, u'\0');
    TOOLINFO info{};
    info.hwnd = hwnd;
    info.uId = reinterpret_cast<UINT_PTR>(hwnd);
    // The tool tip writes straight into this string's storage. The room is passed in wParam, and
    // the string is then cut to the length answered.
    info.lpszText = text.data();
    text.resize(static_cast<size_t>(SendMessage(tips, TTM_GETTEXT, kRoom, reinterpret_cast<LPARAM>(&info))));
    // A tool tip without text for this control does not end the search; another one may have it.
    if (!text.empty()) return text;
  }
  return {};
}

}  // namespace

// Direct children are checked before anything deeper, so a child with the id wins over a
// grandchild, even one under an earlier sibling. The root itself is not tested.
HWND findControl(HWND root, int id) {
  if (!liveWindow(root)) return nullptr;
  for (HWND child : root->children)
    if (child->id == id) return child;
  for (HWND child : root->children)
    if (HWND found = findControl(child, id)) return found;
  return nullptr;
}

ControlKind controlKind(HWND hwnd) {
  if (!liveWindow(hwnd)) return ControlKind::Other;
  // Dialogs are known by their data, whatever their class name, so this test comes before the
  // names.
  if (dialogData(hwnd)) return ControlKind::Dialog;
  if (is(hwnd, WC_STATIC)) return ControlKind::Static;
  if (is(hwnd, WC_BUTTON)) return buttonKind(hwnd->style);
  if (is(hwnd, WC_EDIT)) return ControlKind::Edit;
  if (is(hwnd, RICHEDIT_CLASS) || is(hwnd, MSFTEDIT_CLASS)) return ControlKind::RichEdit;
  if (is(hwnd, WC_COMBOBOX)) return ControlKind::ComboBox;
  if (is(hwnd, WC_LISTVIEW)) return ControlKind::ListView;
  if (is(hwnd, WC_TABCONTROL)) return ControlKind::TabControl;
  if (is(hwnd, TOOLTIPS_CLASS)) return ControlKind::ToolTip;
  if (is(hwnd, WC_HEADER)) return ControlKind::Header;
  return ControlKind::Other;
}

const char* controlKindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Dialog:
      return "dialog";
    case ControlKind::Static:
      return "static";
    case ControlKind::PushButton:
      return "button";
    case ControlKind::CheckBox:
      return "check box";
    case ControlKind::RadioButton:
      return "radio button";
    case ControlKind::GroupBox:
      return "group box";
    case ControlKind::OwnerDrawButton:
      return "owner-drawn button";
    case ControlKind::Edit:
      return "edit";
    case ControlKind::RichEdit:
      return "rich edit";
    case ControlKind::ComboBox:
      return "combo box";
    case ControlKind::ListView:
      return "list";
    case ControlKind::TabControl:
      return "tab control";
    case ControlKind::ToolTip:
      return "tool tip";
    case ControlKind::Header:
      return "header";
    case ControlKind::Other:
      return "window";
  }
  return "window";
}

ControlState controlState(HWND hwnd) {
  ControlState state;
  // A dead handle yields the default state: kind Other, no text and selection -1.
  if (!liveWindow(hwnd)) return state;
  state.kind = controlKind(hwnd);
  state.id = hwnd->id;
  state.text = windowText(hwnd);
  state.visible = isShown(hwnd);
  state.enabled = IsWindowEnabled(hwnd);
  // The low style bits mean different things in different classes, so ES_READONLY is tested only
  // for edit controls.
  state.readOnly =
      (state.kind == ControlKind::Edit || state.kind == ControlKind::RichEdit) && (hwnd->style & ES_READONLY);
  state.focused = GetFocus() == hwnd;
  state.tip = tipOf(hwnd);
  if (state.kind == ControlKind::CheckBox || state.kind == ControlKind::RadioButton)
    state.checked = SendMessage(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
  if (state.kind == ControlKind::ComboBox) fillCombo(hwnd, state);
  if (state.kind == ControlKind::TabControl) fillTabs(hwnd, state);
  if (state.kind == ControlKind::ListView) fillList(hwnd, state);
  return state;
}

// Each window is painted once: one whose painting asks for painting again waits for the next
// round instead of holding the caller here.
void paintPending() {
  // These handles are only compared, so the list may hold windows that a later painting has
  // destroyed.
  std::vector<HWND> painted;
  MSG msg;
  while (PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
    if (std::find(painted.begin(), painted.end(), msg.hwnd) != painted.end()) break;
    painted.push_back(msg.hwnd);
    DispatchMessage(&msg);
  }
}

}  // namespace ky::win
