#pragma once

// What the editor's dialog and its three tabs share about saved settings, help and tips.

#include "host/ui/VuUiDialog.h"

// The name under which the framework keeps the dialog's saved settings (the column widths).
inline constexpr const TCHAR* kEAttEditDialogName = u"KyEAttEdit";

// Context help: prefix string 28, the tool-tip help file and tips mode 2.
void PrepareContextHelp(CVuUiDialog& dialog);

// A tab's help set-up: the context help, and the dialog help tag that keeps the framework's own
// dialog help from opening a page of its own for the tab.
void PrepareTabHelp(CVuUiDialog& tab);
