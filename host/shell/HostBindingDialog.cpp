// The dialog side of the binding: the open dialog and its controls as the window layer's
// introspection shows them, and the editor's resource strings.

#include <algorithm>

#include "host/shell/DialogReader.h"
#include "host/shell/HostBinding.h"
#include "host/win/Clock.h"
#include "host/win/MessageQueue.h"

namespace ky::shell {

bool HostBinding::dialogOpen() { return anyDialogOpen(); }
HWND HostBinding::controlWindow(const ControlRef& ref) { return findDialogControl(ref); }
std::optional<ControlState> HostBinding::control(const ControlRef& ref) { return readControl(ref); }
std::vector<ControlState> HostBinding::dialogControls() { return readDialogControls(); }
std::optional<int> HostBinding::activeTab() { return readActiveTab(); }
std::optional<std::u16string> HostBinding::resourceString(int id) { return loadResourceString(id); }

std::optional<int> HostBinding::millisecondsToNextTimer() {
  std::uint64_t due = ky::win::nextTimerDue();
  if (due == 0) return std::nullopt;
  std::uint64_t now = ky::win::clock().now();
  return static_cast<int>(std::min<std::uint64_t>(due > now ? due - now : 0, 1u << 30));
}

}  // namespace ky::shell
