#pragma once

// The input lines of a script as the actions a person would take, for what waits.

#include <optional>
#include <string>

#include "host/shell/HostServices.h"
#include "host/shell/ScriptLine.h"
#include "host/win/InputSource.h"

namespace ky::shell {

bool isInputLine(LineKind kind);

// Whether a line of this kind answers what waits.
bool fits(LineKind kind, Waiting waiting);

// Whether the line answers what waits: a line of a fitting kind, or help (key F1 without a
// control) at a pick, which the prompt takes without ending.
bool fits(const ScriptLine& line, Waiting waiting);

// What a line would have to be to answer `waiting` (nothing waiting when empty).
std::string expectedFor(std::optional<Waiting> waiting);

// The action of an input line that fits; a control line whose control the dialog lacks gives
// nothing and sets `problem`.
std::optional<UserAction> toAction(const ScriptLine& line, HostServices& host, std::string& problem);

}  // namespace ky::shell
