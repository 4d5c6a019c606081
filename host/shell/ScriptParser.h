#pragma once

// The grammar of session scripts: one line at a time, into a ScriptLine or an error that says
// what was read and what was expected there.

#include <string_view>
#include <variant>

#include "host/shell/ScriptLine.h"

namespace ky::shell {

std::variant<ScriptLine, ParseError> parseLine(std::string_view line);

}  // namespace ky::shell
