/*
 * Records what was shown to the user in three separate lists and passes each piece on to the echo,
 * if one is set. Each piece is stored before it is echoed.
 */
#include "host/ed/EditorTranscript.h"

#include <utility>

namespace ky::ed {

void EditorTranscript::addCommandLine(CommandLineKind kind, std::u16string_view text) {
  m_commandLine.push_back({kind, std::u16string(text)});
  // The echo gets a reference into the list, good only until the list next grows or is taken.
  if (m_echo != nullptr) m_echo->commandLine(m_commandLine.back());
}

void EditorTranscript::addAlert(std::u16string_view text) {
  m_alerts.emplace_back(text);
  if (m_echo != nullptr) m_echo->alert(text);
}

void EditorTranscript::addHelp(HelpRequest request) {
  m_help.push_back(std::move(request));
  if (m_echo != nullptr) m_echo->help(m_help.back());
}

std::vector<CommandLineEntry> EditorTranscript::takeCommandLine() { return std::exchange(m_commandLine, {}); }

std::vector<std::u16string> EditorTranscript::takeAlerts() { return std::exchange(m_alerts, {}); }

std::vector<HelpRequest> EditorTranscript::takeHelp() { return std::exchange(m_help, {}); }

EditorTranscript& editorTranscript() {
  static EditorTranscript transcript;
  return transcript;
}

}  // namespace ky::ed
