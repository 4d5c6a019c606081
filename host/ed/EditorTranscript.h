#pragma once

// What the editor services showed a person: the command line (what modules printed and the
// prompts they handed to picks, not the host's echo of what was typed), the alerts and the help
// topics opened. The host program checks it against a session script's expectations and can
// have every piece echoed to its console as it happens.

#include <string>
#include <string_view>
#include <vector>

namespace ky::ed {

enum class CommandLineKind { Printed, Prompt };

struct CommandLineEntry {
  CommandLineKind kind;
  std::u16string text;
};

struct HelpRequest {
  std::u16string file;  // empty: the host's default help file
  std::u16string topic;
  int command = 0;
};

// Told of each piece as it is shown, for a console or a live front end.
class EditorEcho {
 public:
  virtual ~EditorEcho() = default;
  virtual void commandLine(const CommandLineEntry& entry) = 0;
  virtual void alert(std::u16string_view text) = 0;
  virtual void help(const HelpRequest& request) = 0;
};

class EditorTranscript {
 public:
  void addCommandLine(CommandLineKind kind, std::u16string_view text);
  void addAlert(std::u16string_view text);
  void addHelp(HelpRequest request);

  // Each hands over what came since its previous call and starts afresh.
  std::vector<CommandLineEntry> takeCommandLine();
  std::vector<std::u16string> takeAlerts();
  std::vector<HelpRequest> takeHelp();

  // The echo is not owned; null stops echoing.
  void setEcho(EditorEcho* echo) { m_echo = echo; }

 private:
  std::vector<CommandLineEntry> m_commandLine;
  std::vector<std::u16string> m_alerts;
  std::vector<HelpRequest> m_help;
  EditorEcho* m_echo = nullptr;
};

EditorTranscript& editorTranscript();

}  // namespace ky::ed
