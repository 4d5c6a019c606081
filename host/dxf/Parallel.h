#pragma once

#include <cstddef>
#include <functional>

namespace ky::dxf {

// How many threads a job over `size` bytes (or items) gets: one for each `perThread`, at most
// the machine's cores and eight; one when the job is smaller than `parallelFrom`.
std::size_t threadsFor(std::size_t size, std::size_t parallelFrom, std::size_t perThread);

// Runs work(i) for every piece i, each on a thread of its own. A piece the machine has no thread
// for runs on the calling thread, so every piece always runs. What a piece throws (memory running
// out) is thrown again here, once every piece is done.
void runInParallel(std::size_t pieces, const std::function<void(std::size_t)>& work);

}  // namespace ky::dxf
