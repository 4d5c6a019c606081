/*
 * Spreads numbered pieces of work over short-lived threads. Exceptions from pieces are caught into
 * a slot per piece, and one is thrown again on the calling thread after the joins. runInOrder has
 * workers draw piece numbers from a shared counter while the caller hands results on behind them;
 * runOverStretches only cuts a range and leaves the running to runInParallel.
 */
#include "host/dxf/Parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace ky::dxf {

namespace {

constexpr std::size_t kMostThreads = 8;

// Up to `count` threads running body(i), as many as the machine gives.
std::vector<std::thread> startThreads(std::size_t count, const std::function<void(std::size_t)>& body) {
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < count; ++i) {
    // Letting this error out would destroy joinable threads, which terminates the program, so
    // callers make do with the threads already started.
    try {
      threads.emplace_back(body, i);
    } catch (const std::system_error&) {
      break;
    }
  }
  return threads;
}

}  // namespace

std::size_t threadsFor(std::size_t size, std::size_t parallelFrom, std::size_t perThread) {
  // hardware_concurrency may answer 0 when the count is unknown; that ends in one thread below.
  static const std::size_t cores = std::min<std::size_t>(std::thread::hardware_concurrency(), kMostThreads);
  if (size < parallelFrom || cores < 2) return 1;
  return std::clamp<std::size_t>(size / std::max<std::size_t>(perThread, 1), 1, cores);
}

void runInOrder(std::size_t pieces, std::size_t threads, std::size_t ahead,
                const std::function<void(std::size_t)>& work, const std::function<void(std::size_t)>& done) {
  std::atomic<std::size_t> next = 0;
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<char> isFinished(pieces, 0);
  std::vector<std::exception_ptr> failures(pieces);
  std::size_t handedOn = 0;
  bool stopped = false;
  // Without workers the caller takes the pieces itself and must not wait: handedOn moves only
  // after this returns.
  auto takePieces = [&](bool waits) {
    for (std::size_t i = next++; i < pieces; i = next++) {
      if (waits) {
        std::unique_lock<std::mutex> lock(mutex);
        // With handedOn at 5 and ahead at 2, pieces 5 and 6 may begin but 7 waits. An ahead of 0
        // counts as 1, since otherwise the next piece itself could never start.
        changed.wait(lock, [&] { return stopped || i < handedOn + std::max<std::size_t>(ahead, 1); });
        if (stopped) return;
      }
      try {
        work(i);
      } catch (...) {
        failures[i] = std::current_exception();
      }
      {
        std::lock_guard<std::mutex> lock(mutex);
        isFinished[i] = 1;
      }
      changed.notify_all();
    }
  };
  std::vector<std::thread> workers = startThreads(std::min(threads, pieces), [&](std::size_t) { takePieces(true); });
  if (workers.empty()) takePieces(false);
  std::exception_ptr failure;
  for (std::size_t i = 0; i < pieces && !failure; ++i) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait(lock, [&] { return isFinished[i] != 0; });
    }
    // The worker filled this slot before setting isFinished under the mutex, so it can be read
    // here without the lock.
    failure = failures[i];
    if (failure) break;
    try {
      done(i);
    } catch (...) {
      failure = std::current_exception();
    }
    {
      std::lock_guard<std::mutex> lock(mutex);
      handedOn = i + 1;
    }
    changed.notify_all();
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    stopped = true;
  }
  changed.notify_all();
  // Workers at the window leave through stopped; the others find no piece left to draw. Both are
  // needed for the joins to end early after a failure.
  next = pieces;
  for (std::thread& worker : workers) worker.join();
  if (failure) std::rethrow_exception(failure);
}

// The last piece runs on the calling thread: what it allocates then stays with the caller's memory,
// where a thread of its own would leave it in an area of that thread's.
void runInParallel(std::size_t pieces, const std::function<void(std::size_t)>& work) {
  std::vector<std::exception_ptr> failures(pieces);
  auto run = [&](std::size_t i) {
    try {
      work(i);
    } catch (...) {
      failures[i] = std::current_exception();
    }
  };
  std::vector<std::thread> workers = startThreads(pieces > 0 ? pieces - 1 : 0, run);
  for (std::size_t i = workers.size(); i < pieces; ++i) run(i);
  for (std::thread& worker : workers) worker.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

void runOverStretches(std::size_t size, std::size_t pieces,
                      const std::function<void(std::size_t, std::size_t, std::size_t)>& work) {
  pieces = std::max<std::size_t>(pieces, 1);
  // Each stretch ends where the next begins: 10 items in 3 pieces give 0 to 3, 3 to 6 and 6 to 10.
  runInParallel(pieces, [&](std::size_t piece) { work(piece, size * piece / pieces, size * (piece + 1) / pieces); });
}

}  // namespace ky::dxf
