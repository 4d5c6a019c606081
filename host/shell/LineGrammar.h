#pragma once

// The parsers of the individual lines, shared by ScriptParser and ExpectParser.

#include "host/shell/ScriptLine.h"
#include "host/shell/TokenCursor.h"

namespace ky::shell {

bool parseExpect(TokenCursor& cursor, ScriptLine& line);

}  // namespace ky::shell
