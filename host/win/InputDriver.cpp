/*
 * A person's action is checked against the dialog on top and then turned into queued input or a
 * focus change. performDialogAction answers an empty string on success, else a phrase naming what
 * would have fitted, and its checks on the target come before any input is made. A Wait only notes
 * its end time; continueWait must then be called repeatedly to move the clock there in steps.
 * There is one wait at a time, held in g_waiting and g_waitUntil.
 */
#include "host/win/InputDriver.h"

#include "host/win/CRect.h"
#include "host/win/Clock.h"
#include "host/win/CommCtrl.h"
#include "host/win/MessageQueue.h"
#include "host/win/WindowInternals.h"
#include "host/win/WindowQueries.h"

namespace ky::win {

// The centre of the part of `area` (client coordinates) that the window shows.
POINT centreOf(HWND hwnd, RECT area) {
  RECT client, shown;
  GetClientRect(hwnd, &client);
  // For an area from 0 to 200 in a client 100 wide, the centre is 50, where a click still lands in
  // the window. An area wholly out of view keeps its own centre.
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

namespace {

uint64_t g_waitUntil = 0;
bool g_waiting = false;

bool isCheckBox(HWND hwnd) {
  ControlKind kind = controlKind(hwnd);
  return kind == ControlKind::CheckBox || kind == ControlKind::RadioButton;
}

void focusFirst(HWND target) {
  if (GetFocus() != target) SetFocus(target);
}

std::string key(HWND dialog, const UserAction& action) {
  KeyStroke stroke;
  // The name is parsed before the focus moves, so an unknown key leaves the dialog as it was.
  if (!parseKeyName(action.key, &stroke)) return "a key: ENTER, ESC, TAB, CTRL+ENTER, BACKSPACE, DELETE, CTRL+A or F1";
  if (action.target) focusFirst(action.target);
  // Read after the focus change, since focus handlers may have sent the focus elsewhere; the keys
  // go where it really is, or to the dialog when nothing has it.
  HWND focus = GetFocus();
  postKeyStroke(focus ? focus : dialog, stroke);
  return {};
}

// A person cannot type into, choose in or focus a disabled control (a click on one is possible
// and does nothing, as on the platform).
bool needsEnabledTarget(ActionKind kind) {
  return kind == ActionKind::Type || kind == ActionKind::Choose || kind == ActionKind::Focus ||
         kind == ActionKind::Key || kind == ActionKind::SelectTab;
}

// Key and SelectTab are absent because they can do without a target: a key goes to the focus, and
// a tab is looked for in the dialog.
bool needsTarget(ActionKind kind) {
  return kind == ActionKind::Click || kind == ActionKind::Type || kind == ActionKind::Choose ||
         kind == ActionKind::Check || kind == ActionKind::Focus;
}

}  // namespace

std::string performDialogAction(HWND dialog, const UserAction& action) {
  HWND target = liveWindow(action.target);
  // A target that was named but no longer exists is refused here, for kinds that could do without
  // one too.
  if (action.target && !target) return "a control of the open dialog";
  if (target && target != dialog && !IsChild(dialog, target))
    return "a control of the dialog on top, which takes the input until it closes";
  if (needsTarget(action.kind) && !target) return "a control of the open dialog";
  if (target && !isShown(target)) return "a visible control";
  if (target && needsEnabledTarget(action.kind) && !IsWindowEnabled(target)) return "an enabled control";
  switch (action.kind) {
    case ActionKind::Click:
      postClick(centreOf(target));
      return {};
    case ActionKind::Check:
      // Radio buttons pass as well. The action is a plain click, made whatever the current check
      // state is.
      if (!isCheckBox(target)) return "a check box";
      postClick(centreOf(target));
      return {};
    case ActionKind::Type:
      focusFirst(target);
      postTyping(target, action.text);
      return {};
    case ActionKind::Key:
      return key(dialog, action);
    case ActionKind::Choose:
      return chooseEntry(action);
    case ActionKind::Focus:
      SetFocus(target);
      return {};
    case ActionKind::SelectTab:
      return selectTab(dialog, action);
    case ActionKind::Wait:
      if (action.milliseconds < 0) return "a time to wait of 0 milliseconds or more";
      g_waiting = true;
      // A new wait replaces one in progress. With 0 milliseconds the next continueWait finds it
      // over at once.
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
  // At 1000 with the wait ending at 1500 and a timer due at 1200, the clock moves by 200 and the
  // caller can let the timer fire before asking again. A due time that is not in the future is
  // ignored, as it would give no step forward.
  uint64_t until = due > now && due < g_waitUntil ? due : g_waitUntil;
  clock().advance(until - now);
  // True even when this step reached the end, so timers due at that moment still get their turn
  // before the next call ends the wait.
  return true;
}

void cancelWait() { g_waiting = false; }

}  // namespace ky::win
