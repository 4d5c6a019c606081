#pragma once

// The assertions about one control of the open dialog.

#include <cassert>
#include <optional>
#include <string>

#include "host/shell/HostServices.h"

namespace ky::shell {

std::optional<std::string> checkControl(const ScriptLine& line, const ControlState& state);
const char* rowColorName(RowColor color);

}  // namespace ky::shell
