#pragma once

// The short list of the session-script lines that `help` prints at the prompt; the full
// description is docs/scripting.md.

namespace ky::shell {

extern const char* const kLineHelp;

}  // namespace ky::shell
