// The dialog side of the binding: the open dialog and its controls as the window layer's
// introspection shows them, and the editor's resource strings.

#include "host/shell/DialogReader.h"
#include "host/shell/HostBinding.h"

namespace ky::shell {

bool HostBinding::dialogOpen() { return anyDialogOpen(); }
HWND HostBinding::controlWindow(const ControlRef& ref) { return findDialogControl(ref); }
std::optional<ControlState> HostBinding::control(const ControlRef& ref) { return readControl(ref); }
std::vector<ControlState> HostBinding::dialogControls() { return readDialogControls(); }
std::optional<int> HostBinding::activeTab() { return readActiveTab(); }
std::optional<std::u16string> HostBinding::resourceString(int id) { return loadResourceString(id); }

}  // namespace ky::shell
