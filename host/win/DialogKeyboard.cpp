/*
 * Gives dialogs their keyboard handling. IsDialogMessage finds the dialog in charge with
 * keyboardDialog, offers it a key press through dialogKey, and dispatches whatever was not used
 * up. Tab moves along the list from collectTabStops, while Enter and Escape become WM_COMMAND
 * messages. Control-parent children are searched along with their parent, so nested pages behave
 * as one dialog.
 */
#include <algorithm>

#include "host/win/Dialog.h"
#include "host/win/DialogData.h"
#include "host/win/MessageBox.h"
#include "host/win/MessageQueue.h"
#include "host/win/WinControls.h"
#include "host/win/WindowInternals.h"

using namespace ky::win;

namespace {

bool isControlParent(HWND hwnd) { return (hwnd->exStyle & WS_EX_CONTROLPARENT) != 0; }

// Tab stops in tab order, descending into control-parent children (the pages of a tabbed
// dialog); hidden and disabled windows are skipped with everything inside them.
void collectTabStops(HWND parent, std::vector<HWND>& out) {
  for (HWND child : parent->children) {
    if (!(child->style & WS_VISIBLE) || (child->style & WS_DISABLED)) continue;
    // A control parent is entered but is itself no stop, even with WS_TABSTOP.
    if (isControlParent(child))
      collectTabStops(child, out);
    else if (child->style & WS_TABSTOP)
      out.push_back(child);
  }
}

HWND findDeep(HWND parent, int id) {
  // A direct child wins over a control with the same id inside a page.
  if (HWND direct = GetDlgItem(parent, id)) return direct;
  for (HWND child : parent->children)
    if (isControlParent(child))
      if (HWND found = findDeep(child, id)) return found;
  return nullptr;
}

void pressEnter(HWND dialog) {
  HWND focus = GetFocus();
  // A focused default push button is clicked itself, ahead of the dialog's default id.
  if (focus && IsChild(dialog, focus) && (SendMessage(focus, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) {
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(focus->id, BN_CLICKED), reinterpret_cast<LPARAM>(focus));
    return;
  }
  DWORD defId = static_cast<DWORD>(SendMessage(dialog, DM_GETDEFID, 0, 0));
  if (HIWORD(defId) != DC_HASDEFID) {
    SendMessage(dialog, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(findDeep(dialog, IDOK)));
    return;
  }
  HWND button = findDeep(dialog, LOWORD(defId));
  // A disabled default button swallows Enter; a default id without a control still sends the
  // command, with a null handle.
  if (button && !IsWindowEnabled(button)) return;
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(LOWORD(defId), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Answers whether the key press was the dialog manager's.
bool dialogKey(HWND dialog, const MSG& msg) {
  LRESULT code = SendMessage(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
  // The focused control has first say: a multi-line edit, for example, can claim Enter for itself.
  if (code & DLGC_WANTMESSAGE) return false;
  switch (msg.wParam) {
    case VK_TAB: {
      if (code & DLGC_WANTTAB) return false;
      bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
      if (HWND next = GetNextDlgTabItem(dialog, GetFocus(), back))
        SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
      // Tab counts as used even when there is no stop to go to.
      return true;
    }
    case VK_RETURN:
      pressEnter(dialog);
      return true;
    case VK_ESCAPE:
      SendMessage(dialog, WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(findDeep(dialog, IDCANCEL)));
      return true;
  }
  return false;
}

}  // namespace

namespace ky::win {

HWND keyboardDialog(HWND hwnd) {
  HWND dialog = nullptr;
  // Climbs from a page that is a control-parent dialog to the dialog around it and returns the
  // outer one. The climb stops once a dialog is found and the window reached is not a
  // control-parent child; before that, plain controls are passed over.
  for (HWND up = liveWindow(hwnd); up; up = (up->style & WS_CHILD) ? up->parent : nullptr) {
    if (dialogData(up)) dialog = up;
    if (!(up->style & WS_CHILD) || !isControlParent(up)) {
      if (dialog) break;
    }
  }
  return dialog;
}

}  // namespace ky::win

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  if (!liveWindow(dialog)) return nullptr;
  HWND top = keyboardDialog(dialog);
  std::vector<HWND> stops;
  collectTabStops(top ? top : dialog, stops);
  if (stops.empty()) return nullptr;
  auto it = std::find(stops.begin(), stops.end(), control);
  // Without a known starting control, Tab enters at the first stop and Shift+Tab at the last.
  if (it == stops.end()) return previous ? stops.back() : stops.front();
  size_t index = static_cast<size_t>(it - stops.begin());
  // Adding the size first keeps the unsigned index from going below zero: from 0 of 4 stops, back
  // gives (0 + 4 - 1) % 4 = 3.
  size_t next = previous ? (index + stops.size() - 1) % stops.size() : (index + 1) % stops.size();
  return stops[next];
}

// As on the platform, a dialog message is also dispatched here, so the caller does nothing
// more with a message this answered TRUE for.
BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
  if (!liveWindow(dialog) || !liveWindow(msg->hwnd) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
    return FALSE;
  HWND top = keyboardDialog(dialog);
  // Comes before TranslateMessage, so a key used here produces no character message.
  if (msg->message == WM_KEYDOWN && dialogKey(top ? top : dialog, *msg)) return TRUE;
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}
