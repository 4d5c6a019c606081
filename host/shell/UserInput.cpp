/*
 * Decides which script lines can answer what the program waits for, and turns such a line into a
 * UserAction. ScriptRunner first asks fits() whether the line suits the current wait; if not,
 * expectedFor() words the error. A line that fits goes to toAction(), which finds its control
 * through the host and copies over the fields its kind uses. The origin is left for the caller to
 * fill in.
 */
#include "host/shell/UserInput.h"

#include <cassert>

#include "host/shell/Assertions.h"
#include "host/shell/ScriptText.h"

namespace ky::shell {
namespace {

// Key is listed although its control is optional; toAction leaves the lookup out when the id is
// negative.
bool needsControl(LineKind kind) {
  return kind == LineKind::Click || kind == LineKind::Type || kind == LineKind::Choose || kind == LineKind::Check ||
         kind == LineKind::Focus || kind == LineKind::Key;
}

ActionKind actionKind(LineKind kind) {
  switch (kind) {
    case LineKind::Click:
      return ActionKind::Click;
    case LineKind::Type:
      return ActionKind::Type;
    case LineKind::Key:
      return ActionKind::Key;
    case LineKind::Choose:
      return ActionKind::Choose;
    case LineKind::Check:
      return ActionKind::Check;
    case LineKind::Focus:
      return ActionKind::Focus;
    case LineKind::Tab:
      return ActionKind::SelectTab;
    case LineKind::Wait:
      return ActionKind::Wait;
    case LineKind::Answer:
      return ActionKind::Answer;
    case LineKind::MText:
      return ActionKind::MTextResult;
    case LineKind::MTextCancel:
      return ActionKind::MTextCancel;
    case LineKind::Pick:
      return ActionKind::Pick;
    case LineKind::PickAt:
      return ActionKind::PickAt;
    case LineKind::PickNothing:
      return ActionKind::PickNothing;
    case LineKind::Escape:
      return ActionKind::Escape;
    // Listing these kinds instead of writing a default lets a compiler that checks switches point
    // out a LineKind added without a choice here.
    case LineKind::Blank:
    case LineKind::Command:
    case LineKind::Edit:
    case LineKind::ModuleLoad:
    case LineKind::ModuleUnload:
    case LineKind::Open:
    case LineKind::Save:
    case LineKind::Sample:
    case LineKind::Select:
    case LineKind::SelectNone:
    case LineKind::Set:
    case LineKind::Fault:
    case LineKind::Expect:
    case LineKind::Dump:
    case LineKind::Help:
    case LineKind::Quit:
    case LineKind::Render:
      break;
  }
  // Callers must pass input lines only. With NDEBUG the assert is gone and Wait is returned.
  assert(false && "not an input line");
  return ActionKind::Wait;
}

}  // namespace

bool isInputLine(LineKind kind) {
  // A new Waiting value needs its own term here, or perform refuses the lines that only it
  // accepts.
  return fits(kind, Waiting::Dialog) || fits(kind, Waiting::MessageBox) || fits(kind, Waiting::Pick) ||
         fits(kind, Waiting::MTextEditor);
}

bool fits(LineKind kind, Waiting waiting) {
  switch (waiting) {
    case Waiting::Dialog:
      return kind == LineKind::Click || kind == LineKind::Type || kind == LineKind::Key || kind == LineKind::Choose ||
             kind == LineKind::Check || kind == LineKind::Focus || kind == LineKind::Tab || kind == LineKind::Wait;
    case Waiting::MessageBox:
      return kind == LineKind::Answer;
    case Waiting::Pick:
      return kind == LineKind::Pick || kind == LineKind::PickAt || kind == LineKind::PickNothing ||
             kind == LineKind::Escape;
    case Waiting::MTextEditor:
      return kind == LineKind::MText || kind == LineKind::MTextCancel;
  }
  return false;
}

bool fits(const ScriptLine& line, Waiting waiting) {
  // key F1 without a control is the one key line accepted at a pick; a negative control id means
  // that none was given.
  bool helpAtPick = waiting == Waiting::Pick && line.kind == LineKind::Key && line.word == "F1" && line.control.id < 0;
  return helpAtPick || fits(line.kind, waiting);
}

std::string expectedFor(std::optional<Waiting> waiting) {
  // These texts follow the word "expected" in the error, and have to be changed along with fits().
  if (!waiting) return "a command, a drawing line, an assertion or a dump (nothing waits for input)";
  switch (*waiting) {
    case Waiting::Dialog:
      return "input to the open dialog (click, type, key, choose, check, focus, tab, wait), an "
             "assertion or a dump";
    case Waiting::MessageBox:
      return "an answer to the message box (answer yes|no|cancel|ok)";
    case Waiting::Pick:
      return "an answer to the pick (pick, pick at, pick nothing, escape)";
    case Waiting::MTextEditor:
      return "the outcome of the multi-line editor (mtext \"...\" or mtext cancel)";
  }
  return {};
}

std::optional<UserAction> toAction(const ScriptLine& line, HostServices& host, std::string& problem) {
  UserAction action;
  action.kind = actionKind(line.kind);
  bool hasControl = needsControl(line.kind) && !(line.kind == LineKind::Key && line.control.id < 0);
  if (hasControl) {
    action.target = host.controlWindow(line.control);
    // The lookup happens on delivery, against the dialog as it is then. A missing control gives no
    // action, and problem is worded to follow "expected" in the error.
    if (!action.target) {
      problem = "a control of the open dialog (it has no " + controlName(line.control) + ")";
      return std::nullopt;
    }
  }
  action.text = line.kind == LineKind::Choose ? line.item.text : line.text;
  action.key = line.kind == LineKind::Key ? line.word : std::string();
  action.answer = line.kind == LineKind::Answer ? line.word : std::string();
  // -1 means no index. An entry chosen by its text has -1 here and the text in action.text; one
  // chosen by index 2 has 2 here and an empty text.
  action.index = line.kind == LineKind::Choose ? line.item.index : line.kind == LineKind::Tab ? line.number : -1;
  action.milliseconds = line.kind == LineKind::Wait ? line.number : 0;
  // A Pick line must carry at least one handle; the action holds it as text, so 31 becomes 1F.
  if (line.kind == LineKind::Pick) action.handle = hexHandle(line.handles[0]);
  action.x = line.x;
  action.y = line.y;
  return action;
}

}  // namespace ky::shell
