/*
 * Turns a seed into the script lines of one editing session, one line for each time the program
 * asks for input. readLine passes the request to the maker for whatever is waiting, and each line
 * handed out goes through give, which records it and notes commits. Lines that must follow one
 * another wait in two queues, one for the top level and one for the dialog, so a pick or message
 * box in between does not lose the rest. All choices draw on one generator, so adding, removing or
 * reordering a draw changes what a seed produces from there on.
 */
#include "tests/random-sessions/RandomUser.h"

#include <array>
#include <cstdio>

#include "host/shell/ScriptText.h"

namespace ky::test {
namespace {

using shell::ControlRef;
using shell::Page;

// An exclusive bound: topLevel draws 0 to 27 dialog actions.
constexpr int kMostActions = 28;
constexpr int kMostPicksInARow = 3;
constexpr int kMostEndings = 3;

// The quote and the backslash mean that text made from these pieces has to pass through
// shell::literal before it goes into a script line.
const std::array<const char*, 18> kTextPieces = {"a",  "Title", "0",   "9", " ", "-", "é", "ß", "中",
                                                 "\"", "\\",    "%%d", "{", "}", "x", "Ω", ",", "."};
const std::array<const char*, 4> kParagraphPieces = {"\\P", "{\\fArial|b1;bold}", "\\Lunder\\l", "\n"};
// Holds no quote or backslash, which lets queueNumber put plain quotes around an entry. "abc" is
// there as input that is no number.
const std::array<const char*, 14> kNumbers = {"0",   "1",   "2.5",   "-3",  "45", "90",  "-85",
                                              "1e3", "abc", "0.001", "360", "7",  "100", "-0"};
const std::array<int, 5> kNumberEdits = {1022, 1020, 1024, 1021, 1023};
const std::array<int, 3> kTextChecks = {1026, 1027, 1034};
const std::array<int, 5> kPropertyLists = {1002, 1004, 1016, 1003, 1005};
const std::array<int, 3> kWaits = {100, 400, 1000};

// Sixteen digits and the terminator are the most a 64-bit handle needs, so 20 characters suffice;
// 687 gives "2AF".
std::string hex(std::uint64_t handle) {
  char text[20];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(handle));
  return text;
}

std::string control(Page page, int id) {
  switch (page) {
    case Page::Main:
      return std::to_string(id);
    case Page::Attribute:
      return "att:" + std::to_string(id);
    case Page::TextOptions:
      return "text:" + std::to_string(id);
    case Page::Properties:
      return "prop:" + std::to_string(id);
    case Page::Color:
      return "color:" + std::to_string(id);
  }
  return std::to_string(id);
}

// An entry ending in "..." opens a dialog of its own, which this user does not drive.
bool opensDialog(const std::u16string& entry) { return entry.size() >= 3 && entry.ends_with(u"..."); }

}  // namespace

RandomUser::RandomUser(std::uint32_t seed, std::string openLine, shell::HostServices& host,
                       std::function<void(Moment)> observe)
    : m_random(seed), m_host(host), m_observe(std::move(observe)), m_seedName("seed " + std::to_string(seed)) {
  // Queued first so that it becomes the first recorded line; the replay script puts its "before"
  // save right after that line.
  m_topLevel.push_back(std::move(openLine));
}

// Counts the lines given so far: seed 42 after seven lines reads "seed 42:7".
std::string RandomUser::origin() const { return m_seedName + ":" + std::to_string(m_lines.size()); }

std::optional<std::string> RandomUser::readLine(std::optional<Waiting> waiting) {
  if (!waiting) return topLevel();
  // Any other kind of wait breaks a run of picks, so the limit in pickLine counts consecutive
  // picks only.
  if (*waiting != Waiting::Pick) m_picksInARow = 0;
  switch (*waiting) {
    case Waiting::Pick:
      return give(pickLine());
    case Waiting::MessageBox:
      return give(answerLine());
    case Waiting::MTextEditor:
      return give(mtextLine());
    case Waiting::Dialog:
      return dialogLine();
  }
  return std::nullopt;
}

// The drawing is opened first; then the editor is started in one of the ways a user has; once
// the command is over, the session is.
std::optional<std::string> RandomUser::topLevel() {
  // Drains the queue before anything else, so "select" and the command after it come out in order,
  // on separate calls.
  if (!m_topLevel.empty()) {
    std::string line = m_topLevel.front();
    m_topLevel.pop_front();
    return give(line);
  }
  if (m_sessionDone) return std::nullopt;
  // Reached when the queue is empty and nothing waits, which means the started command has
  // returned. The End snapshot is taken here, before the end of input is reported.
  if (m_started) {
    m_sessionDone = true;
    if (m_ending == Ending::None && m_dialogSeen) m_trouble = "the dialog closed before OK or Cancel";
    m_observe(Moment::End);
    return std::nullopt;
  }
  m_started = true;
  // The references can be read only now: the open line has been given and run by the time the top
  // level asks again.
  for (const shell::EntityDump& reference : m_host.blockReferences()) {
    PickTarget target{reference.handle, {}};
    for (const shell::EntityDump& attribute : reference.children) {
      target.attributes.push_back(attribute.handle);
      m_ownerOf[attribute.handle] = reference.handle;
    }
    m_targets.push_back(std::move(target));
  }
  m_observe(Moment::Start);
  m_actionsLeft = below(kMostActions);
  // Of ten values, 0 to 5 start the command bare, 6 and 7 select a block first, 8 and 9 use
  // "edit". A drawing without block references leaves only the bare command.
  int way = below(10);
  if (m_targets.empty() || way < 6) {
    m_topLevel.push_back("EATTEDIT");
  } else {
    const PickTarget& target = someTarget();
    std::uint64_t handle =
        target.attributes.empty() || chance(50)
            ? target.reference
            : target.attributes[static_cast<size_t>(below(static_cast<int>(target.attributes.size())))];
    // The owning reference is recorded even when the handle given is an attribute's, because the
    // comparison afterwards goes by block reference.
    m_picked.insert(target.reference);
    if (way < 8) {
      m_topLevel.push_back("select " + hex(handle));
      m_topLevel.push_back("EATTEDIT");
    } else {
      m_topLevel.push_back("edit " + hex(handle));
    }
  }
  // The queue now holds at least one line, so this call goes no deeper.
  return topLevel();
}

// Mostly a block with attributes, so that most sessions reach the dialog.
const PickTarget& RandomUser::someTarget() {
  // Needs a non-empty m_targets, which both callers check. The pointers and the returned reference
  // stay valid because the list is filled once, before the first call.
  std::vector<const PickTarget*> editable;
  for (const PickTarget& target : m_targets) {
    if (!target.attributes.empty()) editable.push_back(&target);
  }
  if (!editable.empty() && chance(85))
    return *editable[static_cast<std::size_t>(below(static_cast<int>(editable.size())))];
  return m_targets[static_cast<std::size_t>(below(static_cast<int>(m_targets.size())))];
}

std::string RandomUser::pickLine() {
  // The fourth pick in a row becomes an escape, so a command that keeps asking for a pick cannot
  // hold the session forever.
  if (++m_picksInARow > kMostPicksInARow || m_targets.empty()) return "escape";
  int what = below(100);
  if (what < 15) return "escape";
  if (what < 25) return "pick nothing";
  const PickTarget& target = someTarget();
  m_picked.insert(target.reference);
  if (target.attributes.empty() || chance(40)) return "pick " + hex(target.reference);
  return "pick " + hex(target.attributes[static_cast<size_t>(below(static_cast<int>(target.attributes.size())))]);
}

std::string RandomUser::answerLine() {
  switch (below(3)) {
    case 0:
      return "answer yes";
    case 1:
      return "answer no";
    default:
      return "answer cancel";
  }
}

std::string RandomUser::mtextLine() {
  if (chance(25)) return "mtext cancel";
  // Pieces are joined whole, so no multi-byte character is cut before the conversion from UTF-8.
  return "mtext " + shell::literal(*shell::fromUtf8(randomText(true)));
}

std::optional<std::string> RandomUser::dialogLine() {
  m_dialogSeen = true;
  if (m_dialogQueue.empty()) {
    // The ending was already given, yet the dialog asks again. After a refused OK the session
    // counts as Cancel and is compared as one. Three more Cancels are tried; the request after
    // them sets the trouble text and ends the input.
    if (m_ending != Ending::None) {
      // OK or Cancel was refused (a value the dialog will not take): the user gives up.
      if (++m_endingsGiven > kMostEndings) {
        m_trouble = "the dialog stays open after OK and Cancel";
        return std::nullopt;
      }
      m_ending = Ending::Cancel;
      // One action may queue several lines but costs one count. A draw of 0 ends the dialog at its
      // first request, a draw of 3 after three actions.
      m_dialogQueue.push_back("click 2");
    } else if (m_actionsLeft-- <= 0) {
      queueEnding();
    } else {
      // An action queues nothing when its control is unusable or its list empty, hence the
      // retries. The wait after them guarantees a line for front() below.
      for (int attempt = 0; attempt < 4 && m_dialogQueue.empty(); ++attempt) queueDialogAction();
      if (m_dialogQueue.empty()) m_dialogQueue.push_back("wait 100");
    }
  }
  std::string line = m_dialogQueue.front();
  m_dialogQueue.pop_front();
  return give(line);
}

void RandomUser::queueEnding() {
  // One draw sets both the ending and its line, so they agree: 30 is OK with "click 1", 70 Cancel
  // with "click 2", 90 Cancel with "key ESC".
  int how = below(100);
  m_ending = how < 50 ? Ending::Ok : Ending::Cancel;
  m_dialogQueue.push_back(how < 50 ? "click 1" : how < 85 ? "click 2" : "key ESC");
}

void RandomUser::queueDialogAction() {
  int what = below(100);
  if (what < 12) {
    m_dialogQueue.push_back("tab " + std::to_string(below(3)));
  } else if (what < 17) {
    if (!usable({Page::Main, 1031})) return;
    m_dialogQueue.push_back("click 1031");
  } else if (what < 21) {
    m_dialogQueue.push_back("click 1032");
  } else if (what < 22) {
    m_dialogQueue.push_back("click 57670");
  } else {
    // Without an active tab the attribute tab's actions are used.
    switch (m_host.activeTab().value_or(0)) {
      case 1:
        return queueTextTab();
      case 2:
        return queuePropertiesTab();
      default:
        return queueAttributeTab();
    }
  }
}

void RandomUser::queueAttributeTab() {
  int what = below(100);
  if (what < 18) {
    auto list = usable({Page::Attribute, 1001});
    if (list && !list->rows.empty())
      m_dialogQueue.push_back("choose att:1001 " + std::to_string(below(static_cast<int>(list->rows.size()))));
  } else if (what < 48) {
    // Selecting everything first makes the typed text replace the old value; the next branch types
    // without selecting.
    m_dialogQueue.push_back("key CTRL+A att:1029");
    m_dialogQueue.push_back("type att:1029 " + shell::literal(*shell::fromUtf8(randomText(false))));
    if (chance(50)) m_dialogQueue.push_back("wait 400");
  } else if (what < 56) {
    m_dialogQueue.push_back("type att:1029 " + shell::literal(*shell::fromUtf8(randomText(false))));
  } else if (what < 62) {
    m_dialogQueue.push_back(chance(50) ? "key BACKSPACE att:1029" : "key DELETE att:1029");
  } else if (what < 80) {
    m_dialogQueue.push_back("wait " + std::to_string(oneOf(kWaits)));
  } else if (what < 92) {
    if (usable({Page::Attribute, 1033})) m_dialogQueue.push_back("click att:1033");
  } else {
    m_dialogQueue.push_back("key TAB");
  }
}

void RandomUser::queueTextTab() {
  int what = below(100);
  if (what < 20) {
    queueChoice({Page::TextOptions, 1015}, false);
  } else if (what < 42) {
    queueChoice({Page::TextOptions, 1014}, false);
  } else if (what < 75) {
    queueNumber(oneOf(kNumberEdits));
  } else if (what < 95) {
    int id = oneOf(kTextChecks);
    if (usable({Page::TextOptions, id})) m_dialogQueue.push_back("check text:" + std::to_string(id));
  } else {
    m_dialogQueue.push_back("key TAB");
  }
}

void RandomUser::queuePropertiesTab() { queueChoice({Page::Properties, oneOf(kPropertyLists)}, true); }

void RandomUser::queueChoice(const ControlRef& ref, bool skipDialogEntries) {
  auto list = usable(ref);
  if (!list || list->entries.empty()) return;
  int index = below(static_cast<int>(list->entries.size()));
  const std::u16string& entry = list->entries[static_cast<size_t>(index)];
  // Returning with nothing queued lets dialogLine try another action.
  if (skipDialogEntries && opensDialog(entry)) return;
  // An empty entry has no text to name it by, so it is chosen by index; others go by index 30
  // times in a hundred.
  std::string item = entry.empty() || chance(30) ? std::to_string(index) : shell::literal(entry);
  m_dialogQueue.push_back("choose " + control(ref.page, ref.id) + " " + item);
}

void RandomUser::queueNumber(int id) {
  if (!usable({Page::TextOptions, id})) return;
  std::string name = control(Page::TextOptions, id);
  m_dialogQueue.push_back("key CTRL+A " + name);
  m_dialogQueue.push_back("type " + name + " \"" + oneOf(kNumbers) + "\"");
  if (chance(70)) m_dialogQueue.push_back("key TAB");
}

// Absent, disabled and hidden controls all come back as nullopt. The state is that of the moment
// of queueing, not of when the line runs.
std::optional<shell::ControlState> RandomUser::usable(const ControlRef& ref) {
  std::optional<shell::ControlState> state = m_host.control(ref);
  if (!state || !state->enabled || !state->visible) return std::nullopt;
  return state;
}

// Apply is offered only while it is enabled, so each click of it commits.
std::string RandomUser::give(std::string line) {
  m_lines.push_back(line);
  // Matches the exact text made in queueDialogAction and answerLine; a change of wording there
  // must be made here too, or commits go unnoticed. The end is taken after the push, so the
  // committing line is included, and a later commit replaces an earlier one.
  if (line == "click 1031" || line == "answer yes") {
    m_commitEnd = m_lines.size();
    m_committedByAnswer = line == "answer yes";
  }
  return line;
}

std::vector<std::string> RandomUser::cancelledAtLastCommit() const {
  // With a commit on the third line, the result is those three lines and "click 2", with "escape"
  // between them if the commit was an answer.
  if (m_commitEnd == 0) return {};
  std::vector<std::string> lines(m_lines.begin(), m_lines.begin() + static_cast<std::ptrdiff_t>(m_commitEnd));
  // After Yes the pick waits; Escape brings the same block back into the dialog.
  if (m_committedByAnswer) lines.push_back("escape");
  lines.push_back("click 2");
  return lines;
}

// Can be defined after its uses because it is private and called only in this source file.
template <typename T, std::size_t N>
const T& RandomUser::oneOf(const std::array<T, N>& choices) {
  return choices[static_cast<std::size_t>(below(static_cast<int>(N)))];
}

// Gives 0 to bound - 1, so bound must be at least 1. The standard leaves the distribution's
// algorithm to the library, so a seed may give another session with a different standard library.
int RandomUser::below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_random); }

bool RandomUser::chance(int percent) { return below(100) < percent; }

// Joins 0 to 8 pieces, so the text can be empty and its braces unbalanced.
std::string RandomUser::randomText(bool multiline) {
  std::string text;
  int pieces = below(9);
  for (int i = 0; i < pieces; ++i) {
    if (multiline && chance(20)) {
      text += oneOf(kParagraphPieces);
    } else {
      text += oneOf(kTextPieces);
    }
  }
  return text;
}

}  // namespace ky::test
