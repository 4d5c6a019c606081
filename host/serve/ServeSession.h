#pragma once

// kyhost --serve: the drawing's session driven from a browser page. The program's thread runs
// the session-script runner on the page's lines, on the real clock, until the program is told
// to end (Ctrl+C, or the signal TERM); a closed page ends nothing, and the next page load shows
// the session as it is.

#include <filesystem>
#include <optional>

#include "host/ed/EditorTranscript.h"
#include "host/shell/HostServices.h"
#include "host/shell/ScriptRunner.h"

namespace ky::serve {

struct ServeOptions {
  std::filesystem::path folder;  // the only folder the page reads and writes drawings in
  std::optional<int> port;       // a free port when none is given
};

ky::shell::RunStatus runServe(const ServeOptions& options, ky::shell::HostServices& host, ky::ed::EditorEcho& console);

}  // namespace ky::serve
