#pragma once

// Reads the open dialog as a person sees it, through the window layer's introspection: the
// outermost modal dialog is the main dialog, and its tab pages are the dialogs inside it in the
// order the tabs were added (Attribute, Text Options, Properties); a modal dialog over it is the
// color list's choice of another color.

#include <optional>
#include <string>
#include <vector>

#include "host/shell/HostServices.h"

namespace ky::shell {

bool anyDialogOpen();
HWND findDialogControl(const ControlRef& ref);
std::optional<ControlState> readControl(const ControlRef& ref);
std::vector<ControlState> readDialogControls();
std::optional<int> readActiveTab();

// String `id` of the editor's resource module, while it is loaded.
std::optional<std::u16string> loadResourceString(int id);

}  // namespace ky::shell
