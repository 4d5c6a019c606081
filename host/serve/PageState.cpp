/*
 * Holds the facts, the log and a revision counter under one mutex, and builds the JSON answer from
 * them. setFacts, log and end each raise the revision and wake all waiters; json sleeps on the
 * same condition variable until the revision passes the caller's number, the session ends or the
 * wait runs out. end and json also meet through m_endTold, which lets end return as soon as one
 * answer carries the end.
 */
#include "host/serve/PageState.h"

#include <nlohmann/json.hpp>

namespace ky::serve {
namespace {

// The page shows the most recent part of the log; a long session keeps no more than this.
constexpr std::size_t kLogKept = 500;

const char* kindName(LogKind kind) {
  switch (kind) {
    case LogKind::Line:
      return "line";
    case LogKind::Printed:
      return "printed";
    case LogKind::Prompt:
      return "prompt";
    case LogKind::Alert:
      return "alert";
    case LogKind::Help:
      return "help";
    case LogKind::Output:
      return "output";
    case LogKind::Error:
      return "error";
    case LogKind::Note:
      return "note";
  }
  return "note";
}

}  // namespace

void PageState::setFacts(const PageFacts& facts) {
  std::lock_guard lock(m_mutex);
  m_facts = facts;
  ++m_revision;
  m_changed.notify_all();
}

void PageState::log(LogKind kind, std::string text) {
  std::lock_guard lock(m_mutex);
  m_log.push_back({++m_entries, kind, std::move(text)});
  // Entry numbers keep counting when old entries go: the 501st entry pushes out number 1, and the
  // log then runs from 2 to 501.
  if (m_log.size() > kLogKept) m_log.pop_front();
  ++m_revision;
  m_changed.notify_all();
}

std::uint64_t PageState::revision() const {
  std::lock_guard lock(m_mutex);
  return m_revision;
}

void PageState::end(std::chrono::milliseconds wait) {
  std::unique_lock lock(m_mutex);
  // Only the drawing's name and version are carried over, so a pending message or multi-line text
  // vanishes from the final state.
  PageFacts ended;
  ended.drawingName = m_facts.drawingName;
  ended.drawingVersion = m_facts.drawingVersion;
  ended.ended = true;
  m_facts = ended;
  ++m_revision;
  m_changed.notify_all();
  // Waiting releases the mutex, which lets json take it and set m_endTold; a wait of 0 does not
  // linger.
  m_changed.wait_for(lock, wait, [&] { return m_endTold; });
}

std::string PageState::json(std::uint64_t after, std::chrono::milliseconds wait) {
  std::unique_lock lock(m_mutex);
  // The revision starts at 1, so a caller passing 0 is answered at once.
  m_changed.wait_for(lock, wait, [&] { return m_revision > after || m_facts.ended; });
  if (m_facts.ended && !m_endTold) {
    m_endTold = true;
    m_changed.notify_all();
  }
  nlohmann::json state = {{"revision", m_revision},
                          {"waiting", m_facts.waiting},
                          {"dialogOpen", m_facts.dialogOpen},
                          {"drawing", m_facts.drawingName},
                          {"drawingVersion", m_facts.drawingVersion},
                          {"ended", m_facts.ended}};
  if (!m_facts.messageText.empty() || !m_facts.messageButtons.empty())
    state["message"] = {
        {"text", m_facts.messageText}, {"caption", m_facts.messageCaption}, {"buttons", m_facts.messageButtons}};
  if (m_facts.waiting == "multi-line editor") state["mtext"] = m_facts.mtextContents;
  nlohmann::json log = nlohmann::json::array();
  for (const Entry& entry : m_log)
    log.push_back({{"n", entry.number}, {"kind", kindName(entry.kind)}, {"text", entry.text}});
  state["log"] = std::move(log);
  // Text from a drawing may hold bytes that are not UTF-8: they are replaced, never refused.
  return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace ky::serve
