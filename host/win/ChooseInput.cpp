/*
 * Turns an action that names an entry of a combo box, list view or tab control into input for that
 * control. chooseEntry asks the control for its entries by sent messages, settles on an index and
 * then posts the input, so the selection changes only when the queue is worked off. selectTab
 * supplies a missing target and goes on through chooseEntry. Both answer an empty string on
 * success, otherwise words for what was not found.
 */
#include "host/win/CString.h"
#include "host/win/CommCtrl.h"
#include "host/win/InputDriver.h"
#include "host/win/MessageQueue.h"
#include "host/win/WindowInternals.h"
#include "host/win/WindowQueries.h"

namespace ky::win {
namespace {

constexpr int kEntryTextSize = 1024;

// The text of a list view's row (its first column) or of a tab's caption.
CString itemText(HWND control, int index) {
  // Zeroed, so that a control that writes nothing yields an empty string.
  char16_t buffer[kEntryTextSize] = {};
  if (controlKind(control) == ControlKind::TabControl) {
    TCITEM tab;
    tab.mask = TCIF_TEXT;
    tab.pszText = buffer;
    tab.cchTextMax = kEntryTextSize;
    SendMessage(control, TCM_GETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&tab));
    return CString(buffer);
  }
  LVITEM item;
  item.iSubItem = 0;
  item.pszText = buffer;
  item.cchTextMax = kEntryTextSize;
  SendMessage(control, LVM_GETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return CString(buffer);
}

// The entry of a list that an action names, by index or by its text: the entry with exactly that
// text, else the first that has it ignoring case (rows may differ only in case).
int entryIndex(const UserAction& action, int count, UINT findMessage, HWND control) {
  // Without a text the index decides: of three entries 0 to 2 pass, while 3 gives -1.
  if (action.text.empty()) return action.index >= 0 && action.index < count ? action.index : -1;
  // The control searches by itself; starting after -1 makes entry 0 the first one compared.
  if (findMessage)
    return static_cast<int>(
        SendMessage(control, findMessage, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(action.text.c_str())));
  // Only a fallback, so the loop goes on looking for an exact match: with rows "abc" and "ABC",
  // the text "ABC" gives 1 and "Abc" gives 0.
  int sameIgnoringCase = -1;
  for (int i = 0; i < count; ++i) {
    CString text = itemText(control, i);
    if (text.Compare(action.text.c_str()) == 0) return i;
    if (sameIgnoringCase < 0 && text.CompareNoCase(action.text.c_str()) == 0) sameIgnoringCase = i;
  }
  return sameIgnoringCase;
}

}  // namespace

std::string chooseEntry(const UserAction& action) {
  HWND target = action.target;
  if (controlKind(target) == ControlKind::ComboBox) {
    int index =
        entryIndex(action, static_cast<int>(SendMessage(target, CB_GETCOUNT, 0, 0)), CB_FINDSTRINGEXACT, target);
    if (index < 0) return "an entry of the combo box";
    POINT centre = centreOf(target);
    postClick(centre);
    postInput(target, kUserChooseMessage, static_cast<WPARAM>(index), 0, centre, 0);
    return {};
  }
  if (controlKind(target) == ControlKind::ListView) {
    int index = entryIndex(action, static_cast<int>(SendMessage(target, LVM_GETITEMCOUNT, 0, 0)), 0, target);
    if (index < 0) return "a row of the list";
    // Scrolling moves the rows, so it has to come before the rectangle is asked for.
    SendMessage(target, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
    RECT row{LVIR_BOUNDS, 0, 0, 0};
    SendMessage(target, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&row));
    postClick(centreOf(target, row));
    return {};
  }
  if (controlKind(target) == ControlKind::TabControl) {
    int index = entryIndex(action, static_cast<int>(SendMessage(target, TCM_GETITEMCOUNT, 0, 0)), 0, target);
    if (index < 0) return "a tab of the tab control";
    RECT item;
    SendMessage(target, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    postClick(centreOf(target, item));
    return {};
  }
  return "a combo box, list or tab control to choose in";
}

namespace {

// Searches depth first in child order. A tab control that is not shown is passed over, but its
// children are still searched.
HWND findTabControl(HWND parent) {
  for (HWND child : parent->children) {
    if (controlKind(child) == ControlKind::TabControl && isShown(child)) return child;
    if (HWND inner = findTabControl(child)) return inner;
  }
  return nullptr;
}

}  // namespace

std::string selectTab(HWND dialog, const UserAction& action) {
  UserAction choice = action;
  if (!choice.target) choice.target = findTabControl(dialog);
  if (!choice.target) return "a dialog with a tab control";
  return chooseEntry(choice);
}

}  // namespace ky::win
