#pragma once

// What a person does on the page, as lines of the session-script language: a command line
// checked before it runs, clicks on the drawing and on the dialog, and keys. These run on the
// program's thread, where the host may be read.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/win/InputSource.h"

namespace ky::serve {

// A line, or why there is none.
struct PageLine {
  std::string line;
  std::string problem;
};

// A line typed on the page. Drawings and pictures are opened and written only inside `folder`
// (the line's path is made absolute there); modules are not loaded from the page at all.
PageLine checkedLine(std::string_view text, const std::filesystem::path& folder);

// A click on the drawing at (x, y) in drawing units, `tolerance` drawing units wide. While a
// pick waits it answers the pick: at the point when the host's hit test finds something there,
// else with what lies within the tolerance; a double click while nothing waits opens the editor
// on the block reference under the pointer (on it or on one of its attributes).
PageLine drawingClick(double x, double y, double tolerance, bool isDouble, std::optional<Waiting> waiting);

// A click on the dialog at (x, y) in the main dialog's own pixels. A combo box answers its
// entries instead, for the page to offer; the choice then comes back as a `choose` line.
struct DialogClick {
  PageLine result;
  std::string control;  // the combo box clicked, as scripts name it
  std::vector<std::string> entries;
};
DialogClick dialogClick(int x, int y);

// A key on the dialog: text typed into the control with the focus, or a key by its script name
// (ENTER, ESC, TAB, CTRL+ENTER, BACKSPACE, DELETE, CTRL+A, F1).
PageLine dialogKey(std::string_view key, std::string_view text);

// The text as a quoted string of the script language.
std::string scriptString(std::string_view text);

}  // namespace ky::serve
