/*
 * Drives a session from a LineReader in two ways that share one reader and one set of flags. run()
 * reads lines at the top level and passes commands and drawing lines to the host; when the program
 * then waits for a person, next() goes on reading from the same place until a line fits what
 * waits, and returns it as a UserAction. Both go through readUntilInput and perform, which run
 * assertions, dumps and settings on the way. Failures end in fail(), which keeps the worst status
 * and may set m_stopped; m_stopped or m_ended ends the reading.
 */
#include "host/shell/ScriptRunner.h"

#include <algorithm>

#include "host/shell/Assertions.h"
#include "host/shell/Dump.h"
#include "host/shell/HostLines.h"
#include "host/shell/LineHelp.h"
#include "host/shell/ScriptParser.h"
#include "host/shell/UserInput.h"

namespace ky::shell {
namespace {

// These kinds run only with nothing waiting; perform refuses them while a dialog, message box,
// pick or editor waits.
bool needsIdle(LineKind kind) {
  return kind == LineKind::Command || kind == LineKind::Edit || kind == LineKind::ModuleLoad ||
         kind == LineKind::ModuleUnload || kind == LineKind::Open || kind == LineKind::Save ||
         kind == LineKind::Sample || kind == LineKind::Select || kind == LineKind::SelectNone || kind == LineKind::Quit;
}

std::string trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

const char* waitingName(Waiting waiting) {
  switch (waiting) {
    case Waiting::Dialog:
      return "a dialog";
    case Waiting::MessageBox:
      return "a message box";
    case Waiting::Pick:
      return "a pick";
    case Waiting::MTextEditor:
      return "the multi-line editor";
  }
  return "";
}

std::string quotedSource(const ScriptLine& line) { return "'" + line.source + "'"; }

}  // namespace

ScriptRunner::ScriptRunner(LineReader& reader, HostServices& host, std::ostream& out, std::ostream& err,
                           OnFailure onFailure, Echo echo)
    : m_reader(reader), m_host(host), m_out(out), m_err(err), m_onFailure(onFailure), m_echo(echo) {}

RunStatus ScriptRunner::run() {
  // With nothing waiting perform never returns an action, so this comes back only once m_stopped
  // or m_ended is set.
  readUntilInput(std::nullopt);
  return m_status;
}

// A dialog's timers fire on time while a person is still typing: when one falls due first, the
// dialog gets a moment to run it and asks again.
std::optional<UserAction> ScriptRunner::next(Waiting waiting) {
  if (m_stopped || m_ended) return std::nullopt;
  std::optional<int> timer = waiting == Waiting::Dialog ? m_host.millisecondsToNextTimer() : std::nullopt;
  if (timer && !m_reader.lineWithin(waiting, *timer)) return UserAction{};
  return readUntilInput(waiting);
}

void ScriptRunner::unusable(const UserAction& action, Waiting, std::string_view expected) {
  // The reader may have moved on, so the error uses the origin stamped on the action and the text
  // that deliver kept. That text belongs to the latest delivered line alone, so the report has to
  // come before the next delivery.
  scriptError(action.origin, m_deliveredSource, expected);
}

std::optional<UserAction> ScriptRunner::readUntilInput(std::optional<Waiting> waiting) {
  while (!m_stopped && !m_ended) {
    std::optional<std::string> text = m_reader.readLine(waiting);
    if (!text) {
      endOfInput(waiting);
      if (waiting) return std::nullopt;
      // At the top level endOfInput decides: either it has set m_ended, or the person answered no
      // and reading goes on.
      continue;
    }
    auto parsed = parseLine(*text);
    if (auto* error = std::get_if<ParseError>(&parsed)) {
      scriptError(m_reader.origin(), error->read, error->expected);
      continue;
    }
    if (auto action = perform(std::get<ScriptLine>(parsed), waiting)) return action;
  }
  return std::nullopt;
}

std::optional<UserAction> ScriptRunner::perform(const ScriptLine& line, std::optional<Waiting> waiting) {
  if (line.kind == LineKind::Blank) return std::nullopt;
  if (line.kind == LineKind::Expect) {
    runExpect(line);
    return std::nullopt;
  }
  if (line.kind == LineKind::Dump) {
    runDump(line);
    return std::nullopt;
  }
  if (line.kind == LineKind::Render) {
    Problem problem = m_host.renderPicture(line.picture, line.word);
    if (!problem.empty()) scriptError(m_reader.origin(), quotedSource(line), problem);
    return std::nullopt;
  }
  if (line.kind == LineKind::Help) {
    m_out << kLineHelp << std::flush;
    return std::nullopt;
  }
  // While something waits, quit does not pass this test and ends in the refusal at the bottom.
  if (line.kind == LineKind::Quit && !waiting) {
    if (m_echo == Echo::Lines) m_out << "> " << line.source << std::endl;
    m_ended = mayEnd();
    return std::nullopt;
  }
  bool runsAnyTime = line.kind == LineKind::Set || line.kind == LineKind::Fault;
  if (runsAnyTime || (needsIdle(line.kind) && !waiting)) {
    runTopLevel(line);
    return std::nullopt;
  }
  // A line meant for another wait, such as answer yes while a dialog is open, is refused; under
  // OnFailure::Continue the next line is then tried for the same wait.
  if (isInputLine(line.kind) && waiting && fits(line, *waiting)) return deliver(line, *waiting);
  scriptError(m_reader.origin(), quotedSource(line), expectedFor(waiting));
  return std::nullopt;
}

std::optional<UserAction> ScriptRunner::deliver(const ScriptLine& line, Waiting) {
  std::string problem;
  std::optional<UserAction> action = toAction(line, m_host, problem);
  if (!action) {
    scriptError(m_reader.origin(), quotedSource(line), problem);
    return std::nullopt;
  }
  if (m_echo == Echo::Lines) m_out << "> " << line.source << std::endl;
  action->origin = m_reader.origin();
  m_deliveredSource = quotedSource(line);
  return action;
}

void ScriptRunner::runTopLevel(const ScriptLine& line) {
  if (m_echo == Echo::Lines) m_out << "> " << line.source << std::endl;
  // Taken before the line runs: the question about unsaved changes and the program's own waits
  // read further lines, and origin() would then name one of those.
  std::string origin = m_reader.origin();
  // A no drops the line without counting as a failure.
  if (!mayReplaceDrawing(line)) return;
  Problem problem = runHostLine(line, m_host);
  if (!problem.empty()) scriptError(origin, quotedSource(line), problem);
}

void ScriptRunner::runExpect(const ScriptLine& line) {
  std::optional<std::string> got = checkAssertion(line, m_host);
  if (!got) return;
  std::string_view expected = line.source;
  // Drops the first word and the blanks after it: from expect X the first cut takes 6 characters
  // and the second 1, leaving X. A search that finds nothing returns npos, which min turns into
  // the whole length, since remove_prefix must not go past the end.
  expected.remove_prefix(std::min(expected.size(), expected.find_first_of(" \t")));
  expected.remove_prefix(std::min(expected.size(), expected.find_first_not_of(" \t")));
  m_err << m_reader.origin() << ": expected " << expected << ", got " << *got << std::endl;
  fail(RunStatus::AssertionFailed);
}

void ScriptRunner::runDump(const ScriptLine& line) {
  switch (line.dump) {
    case DumpKind::Dialog:
      if (!m_host.dialogOpen()) {
        m_out << "no dialog open\n";
        break;
      }
      m_out << formatDialog(m_host.dialogControls(), m_host.activeTab());
      break;
    case DumpKind::Drawing:
      m_out << formatDrawing(m_host.blockReferences());
      break;
    case DumpKind::Records:
      m_out << "records: the editor's records are its own; this host shows the dialog and the "
               "drawing (dump dialog, dump drawing)\n";
      break;
  }
  m_out << std::flush;
}

// The end of a script ends the session, cancelling what still waits. A person's Ctrl-D cancels
// what waits and leaves the prompt for the next line; at the prompt it ends the session as quit
// does.
void ScriptRunner::endOfInput(std::optional<Waiting> waiting) {
  if (waiting) {
    scriptError(m_reader.origin(), "the end of the script",
                expectedFor(waiting) + "; " + waitingName(*waiting) + " still waits, so it was cancelled");
    // With UnsavedChanges::Ask m_ended stays false here, and only the wait is cancelled, by the
    // empty result readUntilInput returns.
    if (m_unsaved == UnsavedChanges::Discard) m_ended = true;
    return;
  }
  m_ended = mayEnd();
}

// The answer at the end of the input (a second Ctrl-D) is a yes: nothing more can be asked.
bool ScriptRunner::mayEnd() { return mayLoseChanges("Quit and lose them?", true); }

// Opening a drawing or the sample replaces the open one; at the end of the input the answer is a
// no, which keeps the changes for the question quitting then asks.
bool ScriptRunner::mayReplaceDrawing(const ScriptLine& line) {
  if (line.kind != LineKind::Open && line.kind != LineKind::Sample) return true;
  return mayLoseChanges(line.kind == LineKind::Open ? "Open " + line.word + " and lose them?"
                                                    : std::string("Open the sample and lose them?"),
                        false);
}

bool ScriptRunner::mayLoseChanges(std::string_view question, bool answerAtEnd) {
  // True tells the caller to go on; with Discard that is decided without asking the host or the
  // person.
  if (m_unsaved == UnsavedChanges::Discard || !m_host.drawingModified()) return true;
  for (;;) {
    m_out << "The drawing has changes that are not saved. " << question << " (yes or no; save FILE keeps them)"
          << std::endl;
    // The answer is read raw, not through parseLine, so a bare yes works as well as answer yes.
    // Case counts, and an answer that is not understood brings the question again.
    std::optional<std::string> answer = m_reader.readLine(Waiting::MessageBox);
    if (!answer) return answerAtEnd;
    std::string word = trimmed(*answer);
    if (word.starts_with("answer ")) word = trimmed(word.substr(7));
    if (word == "yes" || word == "y") return true;
    if (word == "no" || word == "n") return false;
    if (savedFromQuestion(*answer)) return true;
  }
}

// The question offers `save FILE` as an answer: a save that succeeds keeps the changes, so what
// was asked goes on; one that fails says why and asks again.
bool ScriptRunner::savedFromQuestion(const std::string& answer) {
  auto parsed = parseLine(answer);
  const auto* line = std::get_if<ScriptLine>(&parsed);
  // Other answers are passed over without an error; the caller just repeats the question.
  if (!line || line->kind != LineKind::Save) return false;
  Problem problem = runHostLine(*line, m_host);
  if (!problem.empty()) {
    scriptError(m_reader.origin(), quotedSource(*line), problem);
    return false;
  }
  // A save without a problem is not enough: the host must also report the drawing as unmodified,
  // or the question comes again.
  return !m_host.drawingModified();
}

void ScriptRunner::scriptError(const std::string& origin, std::string_view read, std::string_view expected) {
  m_err << origin << ": read " << read << ", expected " << expected << std::endl;
  fail(RunStatus::ScriptError);
}

void ScriptRunner::fail(RunStatus status) {
  // The comparison relies on RunStatus being declared from best to worst: an assertion that fails
  // after a script error leaves ScriptError in place.
  if (m_status < status) m_status = status;
  if (m_onFailure == OnFailure::Stop) m_stopped = true;
}

}  // namespace ky::shell
