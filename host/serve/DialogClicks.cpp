// Clicks and keys on the dialog's picture, written as the script lines that do the same to the
// control under the pointer or with the focus: the line then goes through the one input driver.

#include "host/serve/PageActions.h"
#include "host/shell/Assertions.h"
#include "host/shell/DialogReader.h"
#include "host/view/DialogPainter.h"
#include "host/win/CString.h"
#include "host/win/CommCtrl.h"
#include "host/win/MessageQueue.h"
#include "host/win/WindowQueries.h"

namespace ky::serve {
namespace {

using ky::win::ControlKind;

// The script name of the control, or of the nearest window above it that scripts can name.
std::optional<std::string> nameOf(HWND window, HWND* named) {
  // Climbs from the window through its parents and stops at the first one that matches a control,
  // so the nearest nameable window wins. `named` is written only on a match.
  std::vector<ky::shell::ControlState> controls = ky::shell::readDialogControls();
  for (HWND at = window; at; at = GetParent(at)) {
    for (const auto& control : controls) {
      if (ky::shell::findDialogControl(control.ref) != at) continue;
      *named = at;
      return ky::shell::controlName(control.ref);
    }
  }
  return std::nullopt;
}

// `screen` is passed by value, so the caller's point stays in screen coordinates.
POINT clientPoint(HWND window, POINT screen) {
  ScreenToClient(window, &screen);
  return screen;
}

// The message expects client coordinates and answers the zero-based row, or -1 when the point is
// on no item.
int listRowAt(HWND list, POINT screen) {
  LVHITTESTINFO hit;
  hit.pt = clientPoint(list, screen);
  return static_cast<int>(SendMessage(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

int tabAt(HWND tabs, POINT screen) {
  TCHITTESTINFO hit;
  hit.pt = clientPoint(tabs, screen);
  return static_cast<int>(SendMessage(tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

// Leaves `result` empty: opening the list runs no script line, and the entries go back for a
// choice.
DialogClick comboChoices(HWND combo, const std::string& name) {
  DialogClick click;
  click.control = name;
  for (const auto& entry : ky::win::controlState(combo).entries) click.entries.push_back(ky::win::toUtf8(entry));
  return click;
}

PageLine lineFor(HWND control, const std::string& name, POINT screen) {
  switch (ky::win::controlKind(control)) {
    case ControlKind::PushButton:
    case ControlKind::OwnerDrawButton:
      return {"click " + name, {}};
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
      return {"check " + name, {}};
    case ControlKind::Edit:
    case ControlKind::RichEdit:
      return {"focus " + name, {}};
    case ControlKind::ListView: {
      int row = listRowAt(control, screen);
      // A click below the last row still moves the focus to the list, while one on row 2 gives
      // "choose", the name and 2.
      return row >= 0 ? PageLine{"choose " + name + " " + std::to_string(row), {}} : PageLine{"focus " + name, {}};
    }
    case ControlKind::TabControl: {
      int tab = tabAt(control, screen);
      // Beside the tabs there is nothing to choose, so the line stays empty and no problem is
      // reported.
      return tab >= 0 ? PageLine{"choose " + name + " " + std::to_string(tab), {}} : PageLine{};
    }
    // These kinds give no line. A combo box does not get this far from dialogClick, which answers
    // it with its entries first.
    case ControlKind::Dialog:
    case ControlKind::Static:
    case ControlKind::GroupBox:
    case ControlKind::ComboBox:
    case ControlKind::ToolTip:
    case ControlKind::Header:
    case ControlKind::Other:
      break;
  }
  return {};
}

}  // namespace

DialogClick dialogClick(int x, int y) {
  std::optional<ky::view::DialogFrame> frame = ky::view::dialogFrame();
  if (!frame) return {{{}, "no dialog is open"}, {}, {}};
  // Picture pixels become screen pixels by adding the frame's corner: with the frame at (200,
  // 100), a click at (15, 40) is looked up at (215, 140).
  POINT screen{frame->left + x, frame->top + y};
  HWND hit = WindowFromPoint(screen);
  HWND control = nullptr;
  std::optional<std::string> name = hit ? nameOf(hit, &control) : std::nullopt;
  if (!name) return {};
  // Tests the named control, which may be a parent of the window hit. A disabled one ignores the
  // click silently, with neither line nor problem.
  if (!IsWindowEnabled(control)) return {};
  if (ky::win::controlKind(control) == ControlKind::ComboBox) return comboChoices(control, *name);
  return {lineFor(control, *name, screen), {}, {}};
}

PageLine dialogKey(std::string_view key, std::string_view text) {
  if (!ky::shell::anyDialogOpen()) return {{}, "no dialog is open"};
  // A named key wins over text and needs no focused control; text does, since its line must name
  // the control that receives it.
  if (!key.empty()) return {"key " + std::string(key), {}};
  HWND control = nullptr;
  HWND focus = GetFocus();
  std::optional<std::string> name = focus ? nameOf(focus, &control) : std::nullopt;
  if (!name) return {{}, "no control of the dialog has the focus"};
  return {"type " + *name + " " + scriptString(text), {}};
}

}  // namespace ky::serve
