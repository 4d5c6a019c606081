#pragma once

// The one way between the server's threads and the program's own thread, which alone touches
// the host (the database and the window layer are not shared between threads): the server
// posts the lines a person gives and asks for work (pictures, hit tests) to be done; the
// program's thread takes them whenever it waits for a person.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace ky::serve {

struct Reply {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
};

class PageMailbox {
 public:
  using Job = std::function<Reply()>;
  using Clock = std::chrono::steady_clock;

  // Server threads. postLine answers false once the mailbox is stopped. call answers the job's
  // reply, or nothing when the program's thread did not run it within `timeout` (it is then
  // dropped) or the mailbox stopped.
  bool postLine(std::string line);
  std::optional<Reply> call(Job job, std::chrono::milliseconds timeout);
  void stop();
  bool stopped() const;

  // The program's thread: runs the jobs that come until a line comes (answered), the deadline
  // passes or the mailbox is stopped (both answer nothing).
  std::optional<std::string> takeLine(std::optional<Clock::time_point> deadline);

 private:
  struct Pending {
    Job job;
    std::optional<Reply> reply;
    bool abandoned = false;
  };

  mutable std::mutex m_mutex;
  std::condition_variable m_arrived;
  std::condition_variable m_done;
  std::deque<std::string> m_lines;
  std::deque<std::shared_ptr<Pending>> m_jobs;
  bool m_stopped = false;
};

}  // namespace ky::serve
