#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace ky::dxf {

// A pass over a drawing's groups runs on several threads from this many groups, a thread for each
// so many.
constexpr std::size_t kParallelGroups = std::size_t{1} << 19;
constexpr std::size_t kGroupsPerThread = std::size_t{1} << 18;

// How many threads a job over `size` bytes (or items) gets: one for each `perThread`, at most
// the machine's cores and eight; one when the job is smaller than `parallelFrom`.
std::size_t threadsFor(std::size_t size, std::size_t parallelFrom, std::size_t perThread);

// Runs work(i) for every piece i on up to `threads` threads, which take the pieces in order, and
// hands each piece to done(i) on the calling thread, in order, as soon as it and every piece
// before it are finished. No piece is begun more than `ahead` pieces after the next one to be
// handed on, which bounds what finished pieces hold while they wait. When the machine has no
// thread to spare, the calling thread does the work itself. What a piece or `done` throws (memory
// running out) is thrown again here once every thread has finished; no later piece is handed on.
void runInOrder(std::size_t pieces, std::size_t threads, std::size_t ahead,
                const std::function<void(std::size_t)>& work, const std::function<void(std::size_t)>& done);

// Runs work(i) for every piece i, each on a thread of its own but the last, which runs on the
// calling thread (as do pieces the machine has no thread for). What a piece throws is thrown again
// here once every piece is done.
void runInParallel(std::size_t pieces, const std::function<void(std::size_t)>& work);

// Cuts [0, size) into `pieces` stretches of nearly the same length and runs work(piece, begin,
// end) for each as runInParallel does.
void runOverStretches(std::size_t size, std::size_t pieces,
                      const std::function<void(std::size_t, std::size_t, std::size_t)>& work);

// Sorts `values` with `pieces` threads: each sorts a stretch, then sorted stretches are merged in
// pairs, the pairs of a round at once.
template <class T, class Allocator>
void sortInParallel(std::vector<T, Allocator>& values, std::size_t pieces) {
  pieces = std::max<std::size_t>(pieces, 1);
  auto at = [&](std::size_t piece) {
    return values.begin() + static_cast<std::ptrdiff_t>(values.size() * piece / pieces);
  };
  runInParallel(pieces, [&](std::size_t piece) { std::sort(at(piece), at(piece + 1)); });
  for (std::size_t width = 1; width < pieces; width *= 2) {
    runInParallel((pieces + 2 * width - 1) / (2 * width), [&](std::size_t pair) {
      std::size_t first = pair * 2 * width;
      std::size_t middle = std::min(first + width, pieces);
      std::size_t last = std::min(first + 2 * width, pieces);
      if (middle < last) std::inplace_merge(at(first), at(middle), at(last));
    });
  }
}

}  // namespace ky::dxf
