// The dialog side of the binding. This build's window layer runs no dialogs, so none is ever
// open and no control can be found.

#include "host/shell/HostBinding.h"

namespace ky::shell {

bool HostBinding::dialogOpen() { return false; }
HWND HostBinding::controlWindow(const ControlRef&) { return nullptr; }
std::optional<ControlState> HostBinding::control(const ControlRef&) { return std::nullopt; }
std::vector<ControlState> HostBinding::dialogControls() { return {}; }
std::optional<int> HostBinding::activeTab() { return std::nullopt; }
std::optional<std::u16string> HostBinding::resourceString(int) { return std::nullopt; }

}  // namespace ky::shell
