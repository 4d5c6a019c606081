#pragma once

// What the shell needs to look at the user interface the way a person sees it: the modal
// dialogs that run, and per control its kind and state. Everything here reads through the
// controls' own messages, so it sees exactly what the controls hold.

#include <string>
#include <vector>

#include "host/win/Window.h"

namespace ky::win {

enum class ControlKind {
  Dialog,
  Static,
  PushButton,
  CheckBox,
  RadioButton,
  GroupBox,
  OwnerDrawButton,
  Edit,
  RichEdit,
  ComboBox,
  ListView,
  TabControl,
  ToolTip,
  Header,
  Other
};

// The modal dialogs that run, outermost first.
std::vector<HWND> modalDialogs();
HWND activeModalDialog();

// The first window below `root` (at any depth) with the control id, or null.
HWND findControl(HWND root, int id);

ControlKind controlKind(HWND hwnd);
const char* controlKindName(ControlKind kind);

struct ListRow {
  std::vector<std::u16string> texts;  // item text, then the sub-items' texts
  bool selected = false;
  COLORREF textColor = 0;  // as the last painting drew it (custom draw included)
};

struct ControlState {
  ControlKind kind = ControlKind::Other;
  int id = 0;
  std::u16string text;
  bool visible = false;  // the window and all its ancestors are visible
  bool enabled = false;
  bool checked = false;
  bool readOnly = false;
  bool focused = false;
  std::u16string tip;                   // what a tool-tip control owned by one of its ancestors shows for it
  int selection = -1;                   // combo box, list view (first selected row), tab control
  std::vector<std::u16string> entries;  // combo entries, tab items, list view column headers
  std::vector<ListRow> rows;            // list view rows
};

ControlState controlState(HWND hwnd);

// Paints every window that waits for painting, so that painted state (row colors) is current.
void paintPending();

}  // namespace ky::win
