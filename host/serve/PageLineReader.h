#pragma once

// The live source of script lines: what a person does on the page arrives as lines of the
// session-script language (typed on the page's command line, or made from clicks and keys by
// PageActions), so the runner and the input source are the very ones a script uses. While it
// waits, the program's thread does the work the server asks for, and keeps real time: when a
// dialog waits and one of its timers comes due, the reader answers `wait 0`, which lets the
// modal loop fire it.

#include <sstream>

#include "host/serve/PageMailbox.h"
#include "host/serve/PageState.h"
#include "host/shell/LineReader.h"

namespace ky::serve {

class PageLineReader final : public ky::shell::LineReader {
 public:
  // `out` and `err` are what the runner writes to; they are moved into the page's log.
  PageLineReader(PageMailbox& mailbox, PageState& state, std::ostringstream& out, std::ostringstream& err);

  std::optional<std::string> readLine(std::optional<Waiting> waiting) override;
  std::string origin() const override;

  // Publishes what the program waits for now (also before the first line).
  void publish(std::optional<Waiting> waiting);
  // What waits while the reader waits; read by the work done on the program's thread.
  std::optional<Waiting> waiting() const { return m_waiting; }

 private:
  void moveOutputToLog();

  PageMailbox& m_mailbox;
  PageState& m_state;
  std::ostringstream& m_out;
  std::ostringstream& m_err;
  int m_line = 0;
  std::optional<Waiting> m_waiting;
};

// What the page calls the thing that waits.
const char* waitingName(std::optional<Waiting> waiting);

}  // namespace ky::serve
