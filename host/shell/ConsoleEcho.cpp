/*
 * Writes the editor's output to a stream as UTF-8, flushed at once.
 */
#include "host/shell/ConsoleEcho.h"

#include "host/shell/ScriptText.h"

namespace ky::shell {

void ConsoleEcho::commandLine(const ky::ed::CommandLineEntry& entry) {
  m_out << toUtf8(entry.text);
  // A prompt gets a line end in any case, other text unless it ends in one.
  if (entry.kind == ky::ed::CommandLineKind::Prompt || !entry.text.ends_with(u'\n')) m_out << '\n';
  m_out << std::flush;
}

void ConsoleEcho::alert(std::u16string_view text) { m_out << "[alert] " << toUtf8(text) << std::endl; }

void ConsoleEcho::help(const ky::ed::HelpRequest& request) { m_out << "[help] " << toUtf8(request.topic) << std::endl; }

}  // namespace ky::shell
