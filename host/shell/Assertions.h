#pragma once

// Runs one `expect` line against the host. An assertion that holds answers nothing; one that
// fails answers what was found instead, for "expected X, got Y".

#include <optional>
#include <string>

#include "host/shell/HostServices.h"
#include "host/shell/ScriptLine.h"

namespace ky::shell {

std::optional<std::string> checkAssertion(const ScriptLine& line, HostServices& host);

// A control id as a script writes it: 1025, att:1001, text:1010, prop:1011, color:1001.
std::string controlName(const ControlRef& ref);

}  // namespace ky::shell
