#include "host/serve/PageLineReader.h"

#include <algorithm>

#include "host/db/KyApDocManager.h"
#include "host/db/KyDbDatabase.h"
#include "host/ed/kyedMTextEditor.h"
#include "host/shell/DialogReader.h"
#include "host/win/CString.h"
#include "host/win/Clock.h"
#include "host/win/MessageBox.h"
#include "host/win/MessageQueue.h"
#include "host/win/WinMessages.h"
#include "host/win/WindowQueries.h"

namespace ky::serve {
namespace {

// The reader waits at least this long for a timer, so that one the loop does not fire cannot
// keep the program's thread busy.
constexpr std::uint64_t kShortestTimerWait = 5;

// The mask drops the icon and default-button bits, so MB_YESNO with an icon still gives `yes no`;
// button sets not listed are named `ok`.
const char* buttonsName(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return "ok cancel";
    case MB_YESNO:
      return "yes no";
    case MB_YESNOCANCEL:
      return "yes no cancel";
  }
  return "ok";
}

std::string drawingName() {
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  if (!document) return {};
  return ky::win::toUtf8(document->fileName().view());
}

// Which database and how often it changed: another drawing or any edit gives another text.
std::string drawingVersion() {
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  if (!document || !document->database()) return {};
  auto serial = reinterpret_cast<std::uintptr_t>(document->database());
  return std::to_string(serial) + ":" + std::to_string(document->database()->changeCount());
}

// The editor hides its dialog while Select block picks and while the multi-line editor is open;
// the page then shows the drawing whole, not an empty panel over it.
bool dialogInView() {
  if (!ky::shell::anyDialogOpen()) return false;
  std::vector<HWND> dialogs = ky::win::modalDialogs();
  return std::any_of(dialogs.begin(), dialogs.end(), [](HWND dialog) { return IsWindowVisible(dialog) != FALSE; });
}

// The program's own question (about changes that are not saved) is its last line of output; the
// page's buttons take the place of the closing words on how to answer it at the terminal.
std::string questionIn(const std::string& output) {
  std::size_t end = output.find_last_not_of('\n');
  if (end == std::string::npos) return {};
  std::size_t start = output.rfind('\n', end);
  start = start == std::string::npos ? 0 : start + 1;
  std::string question = output.substr(start, end + 1 - start);
  std::size_t howTo = question.rfind(" (");
  if (question.ends_with(")") && howTo != std::string::npos) question.erase(howTo);
  return question;
}

void logLines(PageState& state, LogKind kind, std::ostringstream& stream) {
  std::istringstream lines(stream.str());
  // The text was copied above, so the stream can be emptied for the runner's next output.
  stream.str({});
  stream.clear();
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) state.log(kind, line);
  }
}

}  // namespace

const char* waitingName(std::optional<Waiting> waiting) {
  if (!waiting) return "nothing";
  switch (*waiting) {
    case Waiting::Dialog:
      return "dialog";
    case Waiting::MessageBox:
      return "message box";
    case Waiting::Pick:
      return "pick";
    case Waiting::MTextEditor:
      return "multi-line editor";
  }
  return "nothing";
}

PageLineReader::PageLineReader(PageMailbox& mailbox, PageState& state, std::ostringstream& out, std::ostringstream& err)
    : m_mailbox(mailbox), m_state(state), m_out(out), m_err(err) {}

void PageLineReader::moveOutputToLog() {
  logLines(m_state, LogKind::Output, m_out);
  logLines(m_state, LogKind::Error, m_err);
}

void PageLineReader::publish(std::optional<Waiting> waiting) {
  m_waiting = waiting;
  std::string question = questionIn(m_out.str());
  moveOutputToLog();
  PageFacts facts;
  facts.waiting = waitingName(waiting);
  facts.dialogOpen = dialogInView();
  facts.drawingName = drawingName();
  facts.drawingVersion = drawingVersion();
  if (const ky::win::MessageBoxRecord* box = ky::win::pendingMessageBox(); box && waiting == Waiting::MessageBox) {
    facts.messageText = ky::win::toUtf8(box->text);
    facts.messageCaption = ky::win::toUtf8(box->caption);
    facts.messageButtons = buttonsName(box->type);
  } else if (waiting == Waiting::MessageBox && !question.empty()) {
    facts.messageText = question;
    facts.messageCaption = "kyhost";
    facts.messageButtons = "yes no";
  }
  if (const std::u16string* contents = kyMTextContentsBeingEdited(); contents && waiting == Waiting::MTextEditor)
    facts.mtextContents = ky::win::toUtf8(*contents);
  m_state.setFacts(facts);
}

std::optional<std::string> PageLineReader::readLine(std::optional<Waiting> waiting) {
  publish(waiting);
  std::optional<PageMailbox::Clock::time_point> deadline;
  if (waiting == Waiting::Dialog) {
    std::uint64_t due = ky::win::nextTimerDue();
    std::uint64_t now = ky::win::clock().now();
    if (due != 0)
      deadline = PageMailbox::Clock::now() +
                 std::chrono::milliseconds(std::max(due > now ? due - now : 0, kShortestTimerWait));
  }
  std::optional<std::string> line = m_mailbox.takeLine(deadline);
  if (m_mailbox.stopped()) {
    m_state.end(std::chrono::milliseconds(0));
    return std::nullopt;
  }
  if (!line) return "wait 0";
  ++m_line;
  return line;
}

std::string PageLineReader::origin() const { return "page:" + std::to_string(m_line); }

}  // namespace ky::serve
