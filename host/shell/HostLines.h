#pragma once

// The lines that act on the host itself rather than answer a wait: commands, drawings, the
// module, the pickfirst set, system variables and planned faults.

#include "host/shell/HostServices.h"
#include "host/shell/ScriptLine.h"

namespace ky::shell {

Problem runHostLine(const ScriptLine& line, HostServices& host);

}  // namespace ky::shell
