#include "host/dxf/Parallel.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace ky::dxf {

namespace {

constexpr std::size_t kMostThreads = 8;

}  // namespace

std::size_t threadsFor(std::size_t size, std::size_t parallelFrom, std::size_t perThread) {
  std::size_t cores = std::min<std::size_t>(std::thread::hardware_concurrency(), kMostThreads);
  if (size < parallelFrom || cores < 2) return 1;
  return std::clamp<std::size_t>(size / std::max<std::size_t>(perThread, 1), 1, cores);
}

void runInParallel(std::size_t pieces, const std::function<void(std::size_t)>& work) {
  std::vector<std::exception_ptr> failures(pieces);
  auto run = [&](std::size_t i) {
    try {
      work(i);
    } catch (...) {
      failures[i] = std::current_exception();
    }
  };
  std::vector<std::thread> workers;
  std::size_t started = 0;
  for (; started + 1 < pieces; ++started) {
    try {
      workers.emplace_back(run, started);
    } catch (const std::system_error&) {
      break;
    }
  }
  for (std::size_t i = started; i < pieces; ++i) run(i);
  for (std::thread& worker : workers) worker.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace ky::dxf
