#pragma once

// The input driver: turns a person's action (from the input source) into the input messages
// that the same action makes on the platform, queued so that the modal loop takes them through
// PreTranslateMessage and dispatch like any other input.

#include <string>

#include "host/win/InputSource.h"
#include "host/win/Window.h"

namespace ky::win {

// Private control messages by which the driver makes a user's choice in a control: the combo
// box selects entry wParam from its drop-down list, raising what a choice raises.
inline constexpr UINT kUserChooseMessage = 0x7F00;

// Queues the action's input for a dialog; answers an empty string when the action fits, else
// what would have fitted.
std::string performDialogAction(HWND dialog, const UserAction& action);

// The parts of performDialogAction that pick an entry: Choose in a combo box (a click that
// drops the list, then the choice), a list view (a click on the row) or a tab control (a click
// on the tab), and SelectTab on the dialog's tab control.
std::string chooseEntry(const UserAction& action);
std::string selectTab(HWND dialog, const UserAction& action);
// The centre, in screen coordinates, of the part of `area` (client coordinates) that the
// window shows, or of the whole window.
POINT centreOf(HWND hwnd, RECT area);
POINT centreOf(HWND hwnd);

// A Wait action in progress lets time pass up to the next due timer or to the end of the wait;
// answers false once the wait is over.
bool continueWait();
void cancelWait();

// Key names of the action language: the virtual key, the character it types and whether Ctrl
// (or Shift) is held; answers false for an unknown name.
struct KeyStroke {
  int virtualKey = 0;
  char16_t character = 0;
  bool control = false;
  bool shift = false;
};
bool parseKeyName(const std::string& name, KeyStroke* stroke);

// Queues the messages of one key press and release in the window with the focus.
void postKeyStroke(HWND target, const KeyStroke& stroke);
// Queues the key messages of typing the text, one press per character.
void postTyping(HWND target, const std::u16string& text);
// Queues a left click at a point in screen coordinates.
void postClick(POINT screen);

}  // namespace ky::win
