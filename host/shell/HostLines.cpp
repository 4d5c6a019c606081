/*
 * Maps a parsed line to one call on HostServices and hands back that call's Problem unchanged, so
 * an empty string still means success. It keeps no state; which fields of the line count depends
 * on its kind.
 */
#include "host/shell/HostLines.h"

#include <cassert>

namespace ky::shell {

Problem runHostLine(const ScriptLine& line, HostServices& host) {
  switch (line.kind) {
    case LineKind::Command:
      return host.runCommand(line.word);
    case LineKind::Edit:
      // The index is unchecked: edit and fault lines must arrive with at least one handle.
      return host.editObject(line.handles[0]);
    case LineKind::ModuleLoad:
      return host.loadModule(line.word);
    case LineKind::ModuleUnload:
      return host.unloadModule();
    case LineKind::Open:
      return host.openDrawing(line.word);
    case LineKind::Save:
      return host.saveDrawing(line.word, line.saveAs);
    case LineKind::Sample:
      return host.openSample();
    case LineKind::Select:
      return host.selectObjects(line.handles);
    case LineKind::SelectNone:
      return host.selectObjects({});
    case LineKind::Set:
      return host.setVariable(line.word, line.value);
    case LineKind::Fault:
      return host.planFault(line.word, line.handles[0], line.number, line.callsToPass);
    // These kinds are listed instead of using a default label, so a compiler that checks switches
    // can point out a newly added kind.
    case LineKind::Blank:
    case LineKind::Pick:
    case LineKind::PickAt:
    case LineKind::PickNothing:
    case LineKind::Escape:
    case LineKind::Click:
    case LineKind::Type:
    case LineKind::Key:
    case LineKind::Choose:
    case LineKind::Check:
    case LineKind::Focus:
    case LineKind::Tab:
    case LineKind::Wait:
    case LineKind::Answer:
    case LineKind::MText:
    case LineKind::MTextCancel:
    case LineKind::Expect:
    case LineKind::Dump:
    case LineKind::Help:
    case LineKind::Quit:
    case LineKind::Render:
      break;
  }
  // With NDEBUG defined the assert vanishes and such a line returns an empty Problem, which reads
  // as success, so callers must sort the kinds beforehand.
  assert(false && "not a line that acts on the host");
  return {};
}

}  // namespace ky::shell
