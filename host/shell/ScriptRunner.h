#pragma once

// Runs a session script. Lines that need nothing to wait (commands, drawings, the pickfirst set)
// run when read; assertions, dumps, `set` and `fault` run when reached, waiting or not; input
// lines are handed out, as the input source, when the program waits for a person.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "host/shell/HostServices.h"
#include "host/shell/LineReader.h"
#include "host/shell/ScriptLine.h"
#include "host/win/InputSource.h"

namespace ky::shell {

// The worst thing that happened, in the order of the exit codes 0, 1 and 2.
enum class RunStatus { Passed, AssertionFailed, ScriptError };

// A script stops at its first failure; a person at the terminal is told and goes on.
enum class OnFailure { Stop, Continue };

// Whether the lines that act are repeated on the output, so that a transcript shows them
// between what the program printed.
enum class Echo { Lines, None };

// Whether the end of the session (quit, or the end of the input) asks first when the drawing has
// changes that are not saved: a person is asked, a script is not.
enum class UnsavedChanges { Ask, Discard };

class ScriptRunner final : public InputSource {
 public:
  ScriptRunner(LineReader& reader, HostServices& host, std::ostream& out, std::ostream& err, OnFailure onFailure,
               Echo echo);

  // Reads and runs lines until the script ends or stops.
  RunStatus run();
  RunStatus status() const { return m_status; }
  void setUnsavedChanges(UnsavedChanges unsaved) { m_unsaved = unsaved; }

  std::optional<UserAction> next(Waiting waiting) override;
  void unusable(const UserAction& action, Waiting waiting, std::string_view expected) override;
  bool asksAgainAfterUnusable() const override { return m_onFailure == OnFailure::Continue; }

 private:
  std::optional<UserAction> readUntilInput(std::optional<Waiting> waiting);
  std::optional<UserAction> perform(const ScriptLine& line, std::optional<Waiting> waiting);
  std::optional<UserAction> deliver(const ScriptLine& line, Waiting waiting);
  void runTopLevel(const ScriptLine& line);
  void runExpect(const ScriptLine& line);
  void runDump(const ScriptLine& line);
  void endOfInput(std::optional<Waiting> waiting);
  bool mayEnd();
  bool mayReplaceDrawing(const ScriptLine& line);
  bool mayLoseChanges(std::string_view question, bool answerAtEnd);
  bool savedFromQuestion(const std::string& answer);
  void scriptError(const std::string& origin, std::string_view read, std::string_view expected);
  void fail(RunStatus status);

  LineReader& m_reader;
  HostServices& m_host;
  std::ostream& m_out;
  std::ostream& m_err;
  OnFailure m_onFailure;
  Echo m_echo;
  UnsavedChanges m_unsaved = UnsavedChanges::Discard;
  RunStatus m_status = RunStatus::Passed;
  bool m_stopped = false;
  bool m_ended = false;
  std::string m_deliveredSource;
};

}  // namespace ky::shell
