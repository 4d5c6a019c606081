/*
 * Passes work from other threads to the one that calls takeLine: script lines are queued without
 * an answer, while call waits for its job's reply. One mutex guards both queues, the stop flag and
 * each job's reply and abandoned mark.
 */
#include "host/serve/PageMailbox.h"

namespace ky::serve {
namespace {

// More lines than this waiting at once is not a person typing: the rest are refused.
constexpr std::size_t kMostWaitingLines = 256;

}  // namespace

bool PageMailbox::postLine(std::string line) {
  std::lock_guard lock(m_mutex);
  if (m_stopped || m_lines.size() >= kMostWaitingLines) return false;
  m_lines.push_back(std::move(line));
  m_arrived.notify_all();
  return true;
}

std::optional<Reply> PageMailbox::call(Job job, std::chrono::milliseconds timeout) {
  // Shared ownership keeps the entry alive for the running side when the caller has given up after
  // the timeout.
  auto pending = std::make_shared<Pending>();
  pending->job = std::move(job);
  std::unique_lock lock(m_mutex);
  if (m_stopped) return std::nullopt;
  m_jobs.push_back(pending);
  m_arrived.notify_all();
  if (!m_done.wait_for(lock, timeout, [&] { return pending->reply.has_value() || m_stopped; }))
    pending->abandoned = true;
  return pending->reply;
}

void PageMailbox::stop() {
  std::lock_guard lock(m_mutex);
  m_stopped = true;
  m_arrived.notify_all();
  m_done.notify_all();
}

bool PageMailbox::stopped() const {
  std::lock_guard lock(m_mutex);
  return m_stopped;
}

std::optional<std::string> PageMailbox::takeLine(std::optional<Clock::time_point> deadline) {
  std::unique_lock lock(m_mutex);
  while (!m_stopped) {
    // Jobs go before lines, and the deadline is looked at only when both queues are empty.
    if (!m_jobs.empty()) {
      std::shared_ptr<Pending> pending = m_jobs.front();
      m_jobs.pop_front();
      if (pending->abandoned) continue;
      // The lock is released while the job runs, so other threads can still post or stop.
      lock.unlock();
      Reply reply = pending->job();
      lock.lock();
      pending->reply = std::move(reply);
      m_done.notify_all();
      continue;
    }
    if (!m_lines.empty()) {
      std::string line = std::move(m_lines.front());
      m_lines.pop_front();
      return line;
    }
    if (!deadline) {
      m_arrived.wait(lock);
    } else if (m_arrived.wait_until(lock, *deadline) == std::cv_status::timeout) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace ky::serve
