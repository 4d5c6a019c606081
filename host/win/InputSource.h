#pragma once

// The source of everything a person does: the modal loop asks it for the next action when it is
// idle, message boxes for their answer, the editor for picks and the in-place text editor for
// its result. A session script and a live front end are two implementations of it, so no control
// may behave differently depending on who drives it.

#include <optional>
#include <string>
#include <string_view>

struct HWND__;
typedef HWND__* HWND;

namespace ky {

// What the program is waiting for when it asks the source.
enum class Waiting { Dialog, MessageBox, Pick, MTextEditor };

enum class ActionKind {
  Click,        // a click at the centre of `target`
  Type,         // `text` typed into `target` (focused first when it lacks the focus)
  Key,          // `key` pressed, in `target` when set (focused first), else where the focus is
  Choose,       // entry `index`, or the entry whose text is `text`, chosen in `target` as a user would
  Check,        // a click on the check box `target`
  Focus,        // `target` given the focus (SetFocus, which keeps an edit's selection)
  SelectTab,    // tab `index` of the dialog's tab control chosen as a user would
  Wait,         // `milliseconds` of time pass; due timers fire
  Answer,       // a message box answered with `answer`: "yes", "no", "cancel" or "ok"
  MTextResult,  // the in-place multi-line editor ends with `text` as the new contents
  MTextCancel,  // the in-place multi-line editor is cancelled
  Pick,         // an entity pick answered with the entity whose handle is `handle`
  PickAt,       // an entity pick answered with the point `x`,`y`
  PickNothing,  // an entity pick answered with empty space
  Escape,       // a prompt or pick cancelled with Escape
};

struct UserAction {
  ActionKind kind = ActionKind::Wait;
  HWND target = nullptr;
  std::u16string text;
  std::string key;  // "ENTER", "ESC", "TAB", "CTRL+ENTER", "BACKSPACE", "DELETE", "CTRL+A", "F1"
  int index = -1;
  int milliseconds = 0;
  std::string answer;
  std::string handle;
  double x = 0.0;
  double y = 0.0;
  std::string origin;  // where the action came from ("file:line"), for error messages
};

class InputSource {
 public:
  virtual ~InputSource() = default;

  // Asked when the program waits for a person. An empty answer means the source has nothing
  // more: the waiting code then gives up the way Cancel or Escape would, so that nothing
  // half-done is kept, and never waits forever.
  virtual std::optional<UserAction> next(Waiting waiting) = 0;

  // Told when the action it gave cannot be used by what waits (a pick while a dialog waits, a
  // click on a control that does not exist): `expected` names what would have fitted. The
  // waiting code then gives up as for an empty answer.
  virtual void unusable(const UserAction& action, Waiting waiting, std::string_view expected) = 0;

  // A person who was told can try again: the waiting code then asks for the next action instead
  // of giving up, so that a slip of the keyboard does not cancel a dialog and its edits.
  virtual bool asksAgainAfterUnusable() const { return false; }
};

// The source in use; null when none is installed (then every wait gives up at once).
InputSource* currentInputSource();
void setCurrentInputSource(InputSource* source);

}  // namespace ky
