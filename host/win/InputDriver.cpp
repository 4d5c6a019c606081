#include "host/win/InputDriver.h"

#include "host/win/Clock.h"
#include "host/win/CRect.h"
#include "host/win/CString.h"
#include "host/win/CommCtrl.h"
#include "host/win/MessageQueue.h"
#include "host/win/WindowInternals.h"

namespace ky::win {
namespace {

uint64_t g_waitUntil = 0;
bool g_waiting = false;

bool isClass(HWND hwnd, const char16_t* name) { return hwnd->className == name; }

bool isCheckBox(HWND hwnd) {
  DWORD type = hwnd->style & BS_TYPEMASK;
  return isClass(hwnd, WC_BUTTON) && (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
                                      type == BS_AUTO3STATE || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
}

// The centre of the part of `area` (client coordinates) that the window shows.
POINT centreOf(HWND hwnd, RECT area) {
  RECT client, shown;
  GetClientRect(hwnd, &client);
  if (!IntersectRect(&shown, &area, &client)) shown = area;
  POINT centre{(shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2};
  ClientToScreen(hwnd, &centre);
  return centre;
}

POINT centreOf(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  return centreOf(hwnd, client);
}

void focusFirst(HWND target) {
  if (GetFocus() != target) SetFocus(target);
}

// The entry of a list that an action names, by index or by its text (ignoring case).
int entryIndex(const UserAction& action, int count, UINT findMessage, HWND control) {
  if (action.text.empty()) return action.index >= 0 && action.index < count ? action.index : -1;
  if (findMessage) return static_cast<int>(SendMessage(control, findMessage, static_cast<WPARAM>(-1),
                                                       reinterpret_cast<LPARAM>(action.text.c_str())));
  for (int i = 0; i < count; ++i) {
    char16_t buffer[1024] = {};
    LVITEM item;
    item.iSubItem = 0;
    item.pszText = buffer;
    item.cchTextMax = 1024;
    SendMessage(control, LVM_GETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    if (CString(buffer).CompareNoCase(action.text.c_str()) == 0) return i;
  }
  return -1;
}

std::string choose(const UserAction& action) {
  HWND target = action.target;
  if (isClass(target, WC_COMBOBOX)) {
    int index = entryIndex(action, static_cast<int>(SendMessage(target, CB_GETCOUNT, 0, 0)), CB_FINDSTRINGEXACT, target);
    if (index < 0) return "an entry of the combo box";
    POINT centre = centreOf(target);
    postClick(centre);
    postInput(target, kUserChooseMessage, static_cast<WPARAM>(index), 0, centre, 0);
    return {};
  }
  if (isClass(target, WC_LISTVIEW)) {
    int index = entryIndex(action, static_cast<int>(SendMessage(target, LVM_GETITEMCOUNT, 0, 0)), 0, target);
    if (index < 0) return "a row of the list";
    SendMessage(target, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
    RECT row{LVIR_BOUNDS, 0, 0, 0};
    SendMessage(target, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&row));
    postClick(centreOf(target, row));
    return {};
  }
  if (isClass(target, WC_TABCONTROL)) {
    int index = entryIndex(action, static_cast<int>(SendMessage(target, TCM_GETITEMCOUNT, 0, 0)), 0, target);
    if (index < 0) return "a tab of the tab control";
    RECT item;
    SendMessage(target, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    postClick(centreOf(target, item));
    return {};
  }
  return "a combo box, list or tab control to choose in";
}

HWND findTabControl(HWND parent) {
  for (HWND child : parent->children) {
    if (isClass(child, WC_TABCONTROL) && isShown(child)) return child;
    if (HWND inner = findTabControl(child)) return inner;
  }
  return nullptr;
}

std::string selectTab(HWND dialog, const UserAction& action) {
  UserAction choice = action;
  if (!choice.target) choice.target = findTabControl(dialog);
  if (!choice.target) return "a dialog with a tab control";
  return choose(choice);
}

std::string key(HWND dialog, const UserAction& action) {
  KeyStroke stroke;
  if (!parseKeyName(action.key, &stroke)) return "a key: ENTER, ESC, TAB, CTRL+ENTER, BACKSPACE, DELETE or CTRL+A";
  if (action.target) focusFirst(action.target);
  HWND focus = GetFocus();
  postKeyStroke(focus ? focus : dialog, stroke);
  return {};
}

bool needsTarget(ActionKind kind) {
  return kind == ActionKind::Click || kind == ActionKind::Type || kind == ActionKind::Choose ||
         kind == ActionKind::Check || kind == ActionKind::Focus;
}

}  // namespace

std::string performDialogAction(HWND dialog, const UserAction& action) {
  HWND target = liveWindow(action.target);
  if (action.target && (!target || (target != dialog && !IsChild(dialog, target))))
    return "a control of the open dialog";
  if (needsTarget(action.kind) && !target) return "a control of the open dialog";
  if (target && !isShown(target)) return "a visible control";
  switch (action.kind) {
    case ActionKind::Click: postClick(centreOf(target)); return {};
    case ActionKind::Check:
      if (!isCheckBox(target)) return "a check box";
      postClick(centreOf(target));
      return {};
    case ActionKind::Type: focusFirst(target); postTyping(target, action.text); return {};
    case ActionKind::Key: return key(dialog, action);
    case ActionKind::Choose: return choose(action);
    case ActionKind::Focus: SetFocus(target); return {};
    case ActionKind::SelectTab: return selectTab(dialog, action);
    case ActionKind::Wait:
      if (action.milliseconds < 0) return "a time to wait of 0 milliseconds or more";
      g_waiting = true;
      g_waitUntil = clock().now() + static_cast<uint64_t>(action.milliseconds);
      return {};
    case ActionKind::Answer:
    case ActionKind::MTextResult:
    case ActionKind::MTextCancel:
    case ActionKind::Pick:
    case ActionKind::PickAt:
    case ActionKind::PickNothing:
    case ActionKind::Escape:
      return "input to the dialog (click, type, key, choose, check, focus, tab or wait)";
  }
  return "input to the dialog";
}

bool continueWait() {
  if (!g_waiting) return false;
  uint64_t now = clock().now();
  if (now >= g_waitUntil) {
    g_waiting = false;
    return false;
  }
  uint64_t due = nextTimerDue();
  uint64_t until = due > now && due < g_waitUntil ? due : g_waitUntil;
  clock().advance(until - now);
  return true;
}

void cancelWait() { g_waiting = false; }

}  // namespace ky::win
