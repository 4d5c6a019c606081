/*
 * Runs ScriptRunner on scripts held in strings, against a FakeHost that records what it is asked
 * to do, and checks the status, both output streams and those records. Control goes both ways: the
 * runner calls the host for commands and drawing lines, and the host is given the runner as its
 * source, from which an open dialog or a waiting pick gets its input. The source therefore has to
 * be set before run(). Scripts stop at the first failure; sessions at a terminal go on after one
 * and may ask about unsaved changes.
 */
#include "host/shell/ScriptRunner.h"

#include <gtest/gtest.h>

#include "tests/host/shell/FakeHost.h"

namespace ky::shell {
namespace {

struct Transcript {
  RunStatus status;
  std::string out;
  std::string err;
};

// Runs a script in the strict way, stopping at the first failure and echoing nothing. The name
// "t.kys" and the line number begin the messages the tests compare.
Transcript runScript(FakeHost& host, const std::string& script) {
  std::istringstream in(script);
  StreamLineReader reader(in, "t.kys");
  std::ostringstream out, err;
  ScriptRunner runner(reader, host, out, err, OnFailure::Stop, Echo::None);
  // The runner lives only as long as this function, so after it returns the tests read the host's
  // records and do not run the host again.
  host.source = &runner;
  RunStatus status = runner.run();
  return {status, out.str(), err.str()};
}

// Of the eleven lines the blank one leaves no call, which makes ten.
TEST(ScriptRunner, RunsTopLevelLinesInOrder) {
  FakeHost host;
  Transcript run = runScript(host,
                             "sample\nopen a.dxf # a comment\n\nselect 1F 20\nsave b.dxf\nsave c.dxf binary\n"
                             "module unload\nmodule load\nedit 2A\nfault close 2A 3\nfault open 2A 43 after 2\n");
  EXPECT_EQ(run.status, RunStatus::Passed) << run.err;
  // The fake writes calls in its own form: "select 2" is the number of handles, not a handle, and
  // "edit 42" is 2A in decimal. For a fault the status comes first and the handle last, so "fault
  // close 2A 3" is recorded as "fault close 3 42".
  EXPECT_EQ(host.calls, (std::vector<std::string>{"sample", "open a.dxf", "select 2", "save b.dxf", "save c.dxf binary",
                                                  "module unload", "module load ", "edit 42", "fault close 3 42",
                                                  "fault open 43 after 2 42"}));
}

// The lines after DIALOG are read while the dialog is open. Only type, wait and click are
// delivered to it; the assertions and the set are carried out in between and do not count as
// input.
TEST(ScriptRunner, DeliversInputWhenTheDialogWaitsAndAssertsWithoutWaiting) {
  FakeHost host;
  host.controls = {controlOf(ControlRef{Page::Attribute, 1002}, "edit", u"old")};
  Transcript run = runScript(host,
                             "DIALOG\n"
                             "expect dialog open\n"
                             "type att:1002 \"new\"\n"
                             "wait 400\n"
                             "set FIELDDISPLAY 0\n"
                             "click 1\n"
                             "expect dialog closed\n");
  EXPECT_EQ(run.status, RunStatus::Passed) << run.err;
  EXPECT_EQ(host.dialogEnd, "ok");
  // An ASSERT, because the checks below index into the list.
  ASSERT_EQ(host.delivered.size(), 3u);
  EXPECT_EQ(host.delivered[0].kind, ActionKind::Type);
  // The action carries the window found for the control, not the id the script wrote.
  EXPECT_EQ(host.delivered[0].target, FakeHost::window(1002));
  EXPECT_EQ(host.delivered[0].text, u"new");
  EXPECT_EQ(host.delivered[0].origin, "t.kys:3");
  EXPECT_EQ(host.delivered[1].milliseconds, 400);
  EXPECT_EQ(host.variables["FIELDDISPLAY"], u"0");
}

TEST(ScriptRunner, EndingWhileTheDialogWaitsCancelsItAndIsAScriptError) {
  FakeHost host;
  Transcript run = runScript(host, "DIALOG\nwait 10\n");
  EXPECT_EQ(run.status, RunStatus::ScriptError);
  EXPECT_EQ(host.dialogEnd, "cancelled");
  EXPECT_EQ(run.err,
            "t.kys:2: read the end of the script, expected input to the open dialog "
            "(click, type, key, choose, check, focus, tab, wait), an assertion or a dump; "
            "a dialog still waits, so it was cancelled\n");
}

// Whether a line is allowed depends on what is waiting: "open a.dxf" is fine at the top level but
// wrong inside a dialog, "click 1" is the reverse, and "answer yes" does not answer a pick. A
// false assertion has its own status, apart from lines that cannot be carried out.
TEST(ScriptRunner, StopsAtTheFirstFailureWithItsStatus) {
  static const struct {
    const char* script;
    RunStatus status;
    // Only the start of the message, which may go on after it.
    const char* err;
  } kCases[] = {
      {"clik 1\nsample\n", RunStatus::ScriptError, "t.kys:1: read 'clik', expected a line: a command name"},
      {"click 1\nsample\n", RunStatus::ScriptError,
       "t.kys:1: read 'click 1', expected a command, a drawing line, an assertion or a dump "
       "(nothing waits for input)\n"},
      {"DIALOG\nopen a.dxf\n", RunStatus::ScriptError, "t.kys:2: read 'open a.dxf', expected input to the open dialog"},
      {"DIALOG\npick 1F\n", RunStatus::ScriptError, "t.kys:2: read 'pick 1F', expected input to the open dialog"},
      {"PROMPT\n", RunStatus::ScriptError,
       "t.kys:1: read the end of the script, expected an answer to the pick (pick, pick at, "
       "pick nothing, escape); a pick still waits"},
      {"PROMPT\nanswer yes\n", RunStatus::ScriptError, "t.kys:2: read 'answer yes', expected an answer to the pick"},
      {"PROMPT\nkey ENTER\n", RunStatus::ScriptError, "t.kys:2: read 'key ENTER', expected an answer to the pick"},
      {"DIALOG\nclick 99\n", RunStatus::ScriptError,
       "t.kys:2: read 'click 99', expected a control of the open dialog (it has no 99)\n"},
      {"open missing.dxf\nsample\n", RunStatus::ScriptError,
       "t.kys:1: read 'open missing.dxf', expected a drawing that can be read (missing.dxf: no "
       "such file)\n"},
      {"NOSUCH\n", RunStatus::ScriptError, "t.kys:1: read 'NOSUCH', expected a registered command\n"},
      {"expect dialog open\nsample\n", RunStatus::AssertionFailed, "t.kys:1: expected dialog open, got closed\n"},
  };
  for (const auto& c : kCases) {
    // A fresh host for each row, so that calls of an earlier script cannot be counted.
    FakeHost host;
    Transcript run = runScript(host, c.script);
    EXPECT_EQ(run.status, c.status) << c.script;
    EXPECT_TRUE(run.err.starts_with(c.err)) << c.script << "\n" << run.err;
    // The sample at the end of some scripts is a probe: it would be recorded if the runner went on
    // after the failure.
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "sample"), 0) << c.script;
  }
}

// The click on 1 would have ended the dialog as "ok", so "cancelled" also shows that the line
// after the failure was not used. The status stays that of the assertion.
TEST(ScriptRunner, AFailedAssertionInsideTheDialogCancelsIt) {
  FakeHost host;
  Transcript run = runScript(host, "DIALOG\nexpect tab 1\nclick 1\n");
  EXPECT_EQ(run.status, RunStatus::AssertionFailed);
  EXPECT_EQ(host.dialogEnd, "cancelled");
  EXPECT_EQ(run.err, "t.kys:2: expected tab 1, got no tab control in an open dialog\n");
}

TEST(ScriptRunner, DumpsTheDialogAndTheDrawing) {
  FakeHost host;
  ControlState list = controlOf(ControlRef{Page::Attribute, 1001}, "list", u"");
  list.selection = 0;
  list.focused = true;
  list.rows = {{{u"TITLE", u"Title", u"Plan"}, RowColor::Plain}, {{u"REV", u"Revision", u"B"}, RowColor::Red}};
  ControlState apply = controlOf(ControlRef{Page::Main, 1031}, "button", u"&Apply");
  apply.enabled = false;
  host.controls = {apply, list};
  // With a tab set the dump begins with "dialog tab 0". The test above leaves it unset and is told
  // there is no tab control.
  host.tab = 0;
  Transcript run = runScript(host, "dump drawing\nDIALOG\ndump dialog\nclick 1\n");
  EXPECT_EQ(run.status, RunStatus::Passed) << run.err;
  // Compared exactly, spaces included. Controls come in the host's order, a main page id has no
  // prefix, focus and selection appear only where they are set, and quotes inside a value are
  // escaped. The drawing is the fake's own.
  EXPECT_EQ(run.out,
            "drawing: 1 block references\n"
            "  INSERT 2A layer \"TITLE\" position 1,2,0\n"
            "    ATTRIB 2B tag \"NAME\" value \"A \\\"B\\\"\"\n"
            "dialog tab 0\n"
            "  1031       button \"&Apply\" disabled visible\n"
            "  att:1001   list \"\" enabled visible focus selection 0\n"
            "      0 \"TITLE\" \"Title\" \"Plan\" plain\n"
            "      1 \"REV\" \"Revision\" \"B\" red\n");
}

// With OnFailure::Continue, "clik" goes to the host as a command, although a script that stops on
// failure has it refused as no line of the language. The sample still runs after both failures,
// and the run ends as ScriptError even though its last line succeeded.
TEST(ScriptRunner, APersonAtTheTerminalIsToldAndGoesOn) {
  FakeHost host;
  std::istringstream in("clik\nexpect dialog open\nsample\n");
  StreamLineReader reader(in, "terminal");
  std::ostringstream out, err;
  ScriptRunner runner(reader, host, out, err, OnFailure::Continue, Echo::None);
  host.source = &runner;
  EXPECT_EQ(runner.run(), RunStatus::ScriptError);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"command clik", "sample"}));
  EXPECT_NE(err.str().find("terminal:2: expected dialog open, got closed"), std::string::npos);
}

// A person's session ends by quit or at the end of the input, and open and sample replace the
// drawing; with changes that are not saved each asks first. Only yes, a save (or, for quitting,
// the end of the input while asking) goes on. A script never asks.
TEST(ScriptRunner, AsksBeforeUnsavedChangesAreLost) {
  static const struct {
    UnsavedChanges unsaved;
    bool modified;
    const char* script;
    std::vector<std::string> calls;
    // The end of the input asks too when changes remain. In the first row quit asks, "maybe" makes
    // it ask again, sample asks, and the end asks a fourth time. In the row that saves before
    // opening, nothing is unsaved at the end, so one question is all.
    std::size_t questions;
  } kCases[] = {
      {UnsavedChanges::Ask, true, "quit\nmaybe\nno\nsample\nyes\n", {"sample"}, 4},
      {UnsavedChanges::Ask, true, "quit\nyes\nsample\n", {}, 1},
      {UnsavedChanges::Ask, true, "quit\nanswer no\nsample\nanswer yes\n", {"sample"}, 3},
      {UnsavedChanges::Ask, false, "quit\nsample\n", {}, 0},
      {UnsavedChanges::Ask, false, "open other.dxf\n", {"open other.dxf"}, 0},
      {UnsavedChanges::Ask, true, "sample\nno\n", {}, 2},
      {UnsavedChanges::Ask, true, "open other.dxf\ny\n", {"open other.dxf"}, 2},
      {UnsavedChanges::Ask, true, "open other.dxf\n", {}, 2},
      {UnsavedChanges::Ask, true, "quit\nsave kept.dxf\nsample\n", {"save kept.dxf"}, 1},
      {UnsavedChanges::Ask,
       true,
       "open other.dxf\nsave kept.dxf binary\n",
       {"save kept.dxf binary", "open other.dxf"},
       1},
      {UnsavedChanges::Discard, true, "open other.dxf\nquit\nsample\n", {"open other.dxf"}, 0},
  };
  for (const auto& c : kCases) {
    FakeHost host;
    host.modified = c.modified;
    std::istringstream in(c.script);
    StreamLineReader reader(in, "terminal");
    std::ostringstream out, err;
    ScriptRunner runner(reader, host, out, err, OnFailure::Continue, Echo::None);
    // Has to be set before run(), which may ask at its very first line.
    runner.setUnsavedChanges(c.unsaved);
    host.source = &runner;
    // An answer that is not understood, such as "maybe", only repeats the question and does not
    // count as a failure.
    EXPECT_EQ(runner.run(), RunStatus::Passed) << c.script << err.str();
    EXPECT_EQ(host.calls, c.calls) << c.script;
    std::size_t questions = 0;
    // Each search starts one character past the last match; without the ++at it would find the
    // same question forever.
    for (std::size_t at = 0; (at = out.str().find("and lose them?", at)) != std::string::npos; ++at) ++questions;
    EXPECT_EQ(questions, c.questions) << c.script;
  }
}

// A save given as the answer that fails says why, keeps the changes and asks again: going on would
// lose what the save could not keep.
TEST(ScriptRunner, AFailedSaveAtTheQuestionAsksAgain) {
  FakeHost host;
  host.modified = true;
  std::istringstream in("quit\nsave unwritable.dxf\nno\n");
  StreamLineReader reader(in, "terminal");
  std::ostringstream out, err;
  ScriptRunner runner(reader, host, out, err, OnFailure::Continue, Echo::None);
  runner.setUnsavedChanges(UnsavedChanges::Ask);
  host.source = &runner;
  // The failed save still counts in the status, although the session went on after it.
  EXPECT_EQ(runner.run(), RunStatus::ScriptError);
  EXPECT_NE(err.str().find("unwritable.dxf: permission denied"), std::string::npos) << err.str();
  EXPECT_TRUE(host.modified);
  std::size_t questions = 0;
  for (std::size_t at = 0; (at = out.str().find("and lose them?", at)) != std::string::npos; ++at) ++questions;
  // One for quit, one after the failed save, and one at the end of the input, since "no" kept the
  // session open with the changes still unsaved.
  EXPECT_EQ(questions, 3u) << out.str();
}

// Typing that takes longer than the dialog's next timer lets the timer fire before the line.
class SlowTyping final : public LineReader {
 public:
  explicit SlowTyping(std::istream& in) : m_lines(in, "terminal") {}
  std::optional<std::string> readLine(std::optional<Waiting> waiting) override { return m_lines.readLine(waiting); }
  // Notes how long the runner was ready to wait and says no the first time, as if nothing had been
  // typed yet. From the second call on a line is ready. Nothing really sleeps, so the test takes
  // no time.
  bool lineWithin(std::optional<Waiting>, int milliseconds) override {
    asked.push_back(milliseconds);
    return asked.size() > 1;
  }
  std::string origin() const override { return m_lines.origin(); }
  std::vector<int> asked;

 private:
  StreamLineReader m_lines;
};

TEST(ScriptRunner, LetsADialogsTimerFireWhileAPersonTypes) {
  FakeHost host;
  host.timerDueIn = 350;
  std::istringstream in("DIALOG\nclick 1\n");
  SlowTyping reader(in);
  std::ostringstream out, err;
  ScriptRunner runner(reader, host, out, err, OnFailure::Continue, Echo::None);
  host.source = &runner;
  EXPECT_EQ(runner.run(), RunStatus::Passed) << err.str();
  // Two questions for two lines of input: none is asked for DIALOG, when no dialog is open yet.
  // The first gets no line, so the timer fires; the second lets the click be read. Both say 350
  // because the fake's timer value stays as it was set.
  EXPECT_EQ(reader.asked, (std::vector<int>{350, 350}));
  ASSERT_EQ(host.delivered.size(), 2u);
  EXPECT_EQ(host.delivered[0].kind, ActionKind::Wait);
  // The time has already passed while waiting for the line, so the wait delivered to the dialog
  // adds none of its own.
  EXPECT_EQ(host.delivered[0].milliseconds, 0);
  EXPECT_EQ(host.dialogEnd, "ok");
}

}  // namespace
}  // namespace ky::shell
