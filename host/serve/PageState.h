#pragma once

// What the page shows besides the pictures, kept for the server's threads: what the program
// waits for, the message box that asks, and the log of what happened (lines run, what the
// module printed, alerts, errors). Every change moves the revision on, and a page waits for
// that (long polling) instead of asking again and again.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

namespace ky::serve {

enum class LogKind { Line, Printed, Prompt, Alert, Help, Output, Error, Note };

struct PageFacts {
  std::string waiting = "nothing";  // "nothing", "dialog", "message box", "pick", "multi-line editor"
  bool dialogOpen = false;          // a dialog is open and in view
  std::string messageText;          // while a message box asks
  std::string messageCaption;
  std::string messageButtons;  // "ok cancel", "yes no", "yes no cancel", ...
  std::string mtextContents;   // while the multi-line editor waits
  std::string drawingName;
  std::string drawingVersion;  // changes whenever the drawing does (another drawing, an edit)
  bool ended = false;          // the session is over
};

class PageState {
 public:
  void setFacts(const PageFacts& facts);
  void log(LogKind kind, std::string text);

  // The state as JSON once the revision is past `after`, or after `wait` when nothing changed.
  std::string json(std::uint64_t after, std::chrono::milliseconds wait);
  std::uint64_t revision() const;

  // Marks the session over and waits, at most `wait`, until a page has been told so: its next
  // state request would otherwise find the server gone.
  void end(std::chrono::milliseconds wait);

 private:
  struct Entry {
    std::uint64_t number;
    LogKind kind;
    std::string text;
  };

  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::uint64_t m_revision = 1;
  std::uint64_t m_entries = 0;
  PageFacts m_facts;
  bool m_endTold = false;
  std::deque<Entry> m_log;
};

}  // namespace ky::serve
