#pragma once

// `dump dialog` and `dump drawing`: the state a person would read off the screen, as text.

#include <optional>
#include <string>
#include <vector>

#include "host/shell/HostServices.h"

namespace ky::shell {

std::string formatDialog(const std::vector<ControlState>& controls, std::optional<int> activeTab);
std::string formatDrawing(const std::vector<EntityDump>& entities);

}  // namespace ky::shell
