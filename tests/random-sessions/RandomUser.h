#pragma once

// A user who does random things to the editor: a line reader that makes each session-script line
// when the program asks for one, from a seed and from what waits (the dialog, a pick, a message
// box, the multi-line editor), so that every line it gives fits. The lines it gave are the
// session's script, which replays the session through kyhost.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "host/shell/HostServices.h"
#include "host/shell/LineReader.h"

namespace ky::test {

// How the session's dialog was closed; None when it never opened.
enum class Ending { None, Ok, Cancel };

// The moments at which the drawing is compared: before the session and after it.
enum class Moment { Start, End };

// A block reference that can be picked, and the attributes it shows.
struct PickTarget {
  std::uint64_t reference = 0;
  std::vector<std::uint64_t> attributes;
};

class RandomUser final : public shell::LineReader {
 public:
  // `openLine` opens the drawing (`open PATH` or `sample`); `observe` is called at each moment,
  // while the program waits, before the next line is made.
  RandomUser(std::uint32_t seed, std::string openLine, shell::HostServices& host, std::function<void(Moment)> observe);

  std::optional<std::string> readLine(std::optional<Waiting> waiting) override;
  std::string origin() const override;

  const std::vector<std::string>& lines() const { return m_lines; }
  Ending ending() const { return m_ending; }
  // The block references picked in the session: the only ones whose attributes may change.
  const std::set<std::uint64_t>& pickedReferences() const { return m_picked; }
  // The session up to its last change that Cancel no longer takes back (Apply, or Select block
  // answered Yes), then cancelled: where a session that ends in Cancel must leave the drawing.
  // Empty when nothing was committed.
  std::vector<std::string> cancelledAtLastCommit() const;
  // Why the session could not go on as a user would, or empty.
  const std::string& trouble() const { return m_trouble; }

 private:
  std::optional<std::string> topLevel();
  const PickTarget& someTarget();
  std::string pickLine();
  std::string answerLine();
  std::string mtextLine();
  std::optional<std::string> dialogLine();
  void queueDialogAction();
  void queueEnding();
  void queueAttributeTab();
  void queueTextTab();
  void queuePropertiesTab();
  void queueChoice(const shell::ControlRef& ref, bool skipDialogEntries);
  void queueNumber(int id);
  std::optional<shell::ControlState> usable(const shell::ControlRef& ref);
  std::string give(std::string line);

  template <typename T, std::size_t N>
  const T& oneOf(const std::array<T, N>& choices);
  int below(int bound);
  bool chance(int percent);
  std::string randomText(bool multiline);

  std::mt19937 m_random;
  shell::HostServices& m_host;
  std::function<void(Moment)> m_observe;
  std::string m_seedName;
  std::vector<std::string> m_lines;
  std::deque<std::string> m_topLevel;
  std::deque<std::string> m_dialogQueue;
  std::vector<PickTarget> m_targets;
  std::map<std::uint64_t, std::uint64_t> m_ownerOf;  // attribute -> its block reference
  std::set<std::uint64_t> m_picked;
  bool m_started = false;
  std::size_t m_commitEnd = 0;  // lines up to the last commit; 0 for none
  bool m_committedByAnswer = false;
  bool m_sessionDone = false;
  bool m_dialogSeen = false;
  int m_actionsLeft = 0;
  int m_picksInARow = 0;
  int m_endingsGiven = 0;
  Ending m_ending = Ending::None;
  std::string m_trouble;
};

}  // namespace ky::test
