// The run-time side of the binding: commands, the module, system variables and the logs.

#include <charconv>
#include <utility>

#include "host/ed/EditorTranscript.h"
#include "host/ed/SystemVariables.h"
#include "host/ed/kyedCommandLine.h"
#include "host/ed/kyedSelection.h"
#include "host/rx/KyEdCommandStack.h"
#include "host/rx/KyRxDictionary.h"
#include "host/rx/KyRxDynamicLinker.h"
#include "host/shell/HostBinding.h"
#include "host/shell/ScriptText.h"
#include "host/ui/UiHooks.h"
#include "host/win/MessageBox.h"

namespace ky::shell {
namespace {

// Looked up in the system registry on each call, so no pointer to the stack is held here between
// commands.
KyEdCommandStack* commandStack() { return KyEdCommandStack::cast(kyrxSysRegistry()->at(KYRX_COMMAND_DOCK)); }

KyRxDynamicLinker* dynamicLinker() { return KyRxDynamicLinker::cast(kyrxSysRegistry()->at(KYRX_DYNAMIC_LINKER)); }

// Text that fromUtf8 cannot convert becomes an empty string, so callers carry on with an empty
// name rather than an error.
std::u16string wide(std::string_view utf8) { return fromUtf8(utf8).value_or(u""); }

// Text is returned as it stands; a long or a double goes through to_chars, which ignores the
// locale and gives a double its shortest exact form, so 12 reads "12" and 0.5 reads "0.5". The
// longest results, 20 characters for a long and 24 for a double, fit the buffer. to_chars writes
// no terminating null, so the length comes from the end pointer.
std::u16string written(const ky::ed::VarValue& value) {
  if (auto* text = std::get_if<std::u16string>(&value)) return *text;
  char buffer[32];
  auto end = std::holds_alternative<long>(value)
                 ? std::to_chars(buffer, buffer + sizeof buffer, std::get<long>(value)).ptr
                 : std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(value)).ptr;
  return wide(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

// The framework's help (a help link, a dialog's own help) opens in the host's help viewer.
void openHostHelp(const CString& helpFile, const CString& topic) { kyedHelp(helpFile, topic, 0); }

}  // namespace

HostBinding::HostBinding(std::string defaultModule) : m_defaultModule(std::move(defaultModule)) {
  // The observer captures this, so the destructor has to remove it. The texts pile up in
  // m_messages until takeEvents takes them.
  m_messageObserver = ky::win::addMessageBoxObserver(
      [this](const ky::win::MessageBoxRecord& record) { m_messages.push_back(record.text); });
  ky::ui::setHelpHandler(&openHostHelp);
}

// The module hears of its unload before the program ends, as when the host closes.
HostBinding::~HostBinding() {
  // Comes first, while the observer and the help handler are still in place for whatever the
  // module does as it unloads.
  if (!m_loadedModule.empty()) unloadModule();
  ky::win::removeMessageBoxObserver(m_messageObserver);
  ky::ui::setHelpHandler(nullptr);
}

// A command that takes the pickfirst set uses it up, so that the next command starts without
// one, unless it asks for the selection to be kept.
Problem HostBinding::runCommand(std::string_view name) {
  std::u16string command = wide(name);
  const KyEdCommand* found = commandStack()->lookupCmd(command.c_str());
  if (found == nullptr) return "a registered command (none is registered as " + std::string(name) + ")";
  // Read before the run, so the pickfirst decision below needs nothing from found once the command
  // has returned.
  int flags = found->commandFlags();
  ky::ed::RunningCommand running(found->globalName());
  commandStack()->runCommand(command.c_str());
  if ((flags & KYRX_CMD_USEPICKSET) != 0 && (flags & KYRX_CMD_REDRAW) == 0) ky::ed::setPickfirst({});
  return {};
}

// One module at a time: a second load is refused until unloadModule succeeds. The name is stored
// only after the linker accepts the file, so a failed load can simply be tried again.
Problem HostBinding::loadModule(std::string_view path) {
  std::string file = path.empty() ? m_defaultModule : std::string(path);
  if (!m_loadedModule.empty()) return "no module loaded yet (" + m_loadedModule + " is loaded; unload it first)";
  if (!dynamicLinker()->loadModule(wide(file).c_str()))
    return "a module that loads (" + file + ": " + dynamicLinker()->lastError() + ")";
  m_loadedModule = file;
  return {};
}

Problem HostBinding::unloadModule() {
  if (m_loadedModule.empty()) return "a loaded module (none is loaded)";
  // On failure the name stays, so the module still counts as loaded and the destructor tries once
  // more.
  if (!dynamicLinker()->unloadModule(wide(m_loadedModule).c_str()))
    return "a module that unloads (" + dynamicLinker()->lastError() + ")";
  m_loadedModule.clear();
  return {};
}

Problem HostBinding::setVariable(std::string_view name, const Value& value) {
  // Only the text is passed on, so "12" and 12 set the same value. An empty message means success.
  std::string message = ky::ed::setSysVarFromText(wide(name), value.text);
  if (message.empty()) return {};
  return "a value that " + std::string(name) + " takes (" + message + ")";
}

std::optional<std::u16string> HostBinding::variable(std::string_view name) {
  auto value = ky::ed::sysVarValue(wide(name));
  if (!value) return std::nullopt;
  return written(*value);
}

std::vector<std::u16string> HostBinding::takeEvents(EventLog log) {
  std::vector<std::u16string> texts;
  auto& transcript = ky::ed::editorTranscript();
  switch (log) {
    case EventLog::Printed:
      for (auto& entry : transcript.takeCommandLine()) texts.push_back(std::move(entry.text));
      break;
    case EventLog::Alerts:
      texts = transcript.takeAlerts();
      break;
    case EventLog::Messages:
      // The exchange leaves m_messages empty, so each text is handed out once.
      texts = std::exchange(m_messages, {});
      break;
    case EventLog::Help:
      for (auto& request : transcript.takeHelp()) texts.push_back(std::move(request.topic));
      break;
  }
  return texts;
}

}  // namespace ky::shell
