/*
 * Records what modules print, alert and ask help for in the editor transcript, and keeps the help
 * registered per command. Help for a command is looked up by its upper-cased name and then goes
 * through kyedHelp like a direct request. The running command's name is shared state that
 * RunningCommand objects set and restore, and openRunningCommandHelp reads it.
 */
#include "host/ed/kyedCommandLine.h"

#include <cstdarg>
#include <map>
#include <string>

#include "host/ed/EditorTranscript.h"
#include "host/win/CString.h"
#include "host/win/MessageBox.h"

namespace {

std::uint64_t g_displayUpdates = 0;

// Registration and lookup both fold names through this, so "Move" and "MOVE" share a key; letters
// outside a to z stay as they are.
std::u16string upperAscii(std::u16string_view text) {
  std::u16string upper(text);
  for (char16_t& c : upper) {
    if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
  }
  return upper;
}

std::map<std::u16string, ky::ed::HelpRequest>& functionHelp() {
  static std::map<std::u16string, ky::ed::HelpRequest> registered;
  return registered;
}

std::u16string& runningCommand() {
  static std::u16string name;
  return name;
}

std::u16string orEmpty(const KyChar* text) { return text == nullptr ? std::u16string() : std::u16string(text); }

}  // namespace

int kyutPrintf(const KyChar* format, ...) {
  if (format == nullptr) return 0;
  va_list args;
  va_start(args, format);
  std::u16string text = ky::win::formatV(format, args);
  va_end(args);
  ky::ed::editorTranscript().addCommandLine(ky::ed::CommandLineKind::Printed, text);
  // The count is in UTF-16 units, so a character stored as a surrogate pair counts as two.
  return static_cast<int>(text.size());
}

// The alert is a modal box: it takes the mouse from a press under way.
int kyedAlert(const KyChar* string) {
  ky::win::modalBoxTakesMouse();
  ky::ed::editorTranscript().addAlert(orEmpty(string));
  return RTNORM;
}

int kyedHelp(const KyChar* fileName, const KyChar* topic, int command) {
  if (topic == nullptr) return RTERROR;
  ky::ed::editorTranscript().addHelp({orEmpty(fileName), topic, command});
  return RTNORM;
}

int kyedSetFunHelp(const KyChar* functionName, const KyChar* helpFile, const KyChar* topic, int command) {
  if (functionName == nullptr || *functionName == u'\0') return RTERROR;
  // Registering a name again replaces its earlier help. A null topic is stored as empty text, so
  // opening it later still passes kyedHelp's null check.
  functionHelp()[upperAscii(functionName)] = {orEmpty(helpFile), orEmpty(topic), command};
  return RTNORM;
}

void kyedUpdateDisplay() { ++g_displayUpdates; }

namespace ky::ed {

bool openFunctionHelp(std::u16string_view commandName) {
  auto found = functionHelp().find(upperAscii(commandName));
  if (found == functionHelp().end()) return false;
  const HelpRequest& help = found->second;
  return kyedHelp(help.file.c_str(), help.topic.c_str(), help.command) == RTNORM;
}

// The outer name is saved before it is overwritten, so nested marks must end in reverse order, as
// scoped objects do.
RunningCommand::RunningCommand(std::u16string_view globalName) : m_outer(runningCommand()) {
  runningCommand() = globalName;
}

RunningCommand::~RunningCommand() { runningCommand() = m_outer; }

bool openRunningCommandHelp() { return !runningCommand().empty() && openFunctionHelp(runningCommand()); }

std::uint64_t displayUpdateCount() { return g_displayUpdates; }

}  // namespace ky::ed
