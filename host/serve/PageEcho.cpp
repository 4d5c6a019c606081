/*
 * Writes each event to the page's log as UTF-8 and then passes it unchanged to the console echo.
 */
#include "host/serve/PageEcho.h"

#include "host/win/CString.h"

namespace ky::serve {

void PageEcho::commandLine(const ky::ed::CommandLineEntry& entry) {
  // Entries of every kind but Prompt are logged as Printed.
  bool prompt = entry.kind == ky::ed::CommandLineKind::Prompt;
  m_state.log(prompt ? LogKind::Prompt : LogKind::Printed, ky::win::toUtf8(entry.text));
  m_console.commandLine(entry);
}

void PageEcho::alert(std::u16string_view text) {
  m_state.log(LogKind::Alert, ky::win::toUtf8(text));
  m_console.alert(text);
}

void PageEcho::help(const ky::ed::HelpRequest& request) {
  m_state.log(LogKind::Help, "help: " + ky::win::toUtf8(request.topic));
  m_console.help(request);
}

}  // namespace ky::serve
