#include "host/dxf/Parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace ky::dxf {
namespace {

// Pieces are handed on in order, each after its work, and no piece begins further ahead of the
// next one to be handed on than allowed, whatever the number of threads.
TEST(ParallelTest, PiecesAreHandedOnInOrderAndNeverRunTooFarAhead) {
  for (std::size_t threads : {1, 3, 8}) {
    constexpr std::size_t kPieces = 200;
    constexpr std::size_t kAhead = 4;
    std::vector<int> worked(kPieces, 0);
    std::vector<std::size_t> handed;
    std::mutex mutex;
    std::size_t furthest = 0;
    runInOrder(
        kPieces, threads, kAhead,
        [&](std::size_t i) {
          {
            std::lock_guard<std::mutex> lock(mutex);
            furthest = std::max(furthest, i + 1 - handed.size());
          }
          worked[i] = 1;
        },
        [&](std::size_t i) {
          EXPECT_EQ(worked[i], 1);
          std::lock_guard<std::mutex> lock(mutex);
          handed.push_back(i);
        });
    ASSERT_EQ(handed.size(), kPieces) << threads << " threads";
    for (std::size_t i = 0; i < kPieces; ++i) EXPECT_EQ(handed[i], i);
    EXPECT_LE(furthest, kAhead) << threads << " threads";
  }
}

// What a piece throws comes out of the run, once no thread is left working, and the pieces
// after it are not handed on.
TEST(ParallelTest, AFailingPieceStopsTheHandingOnAndIsThrownAgain) {
  std::vector<std::size_t> handed;
  std::atomic<int> running = 0;
  EXPECT_THROW(runInOrder(
                   50, 4, 8,
                   [&](std::size_t i) {
                     ++running;
                     if (i == 20) {
                       --running;
                       throw std::runtime_error("piece 20");
                     }
                     --running;
                   },
                   [&](std::size_t i) { handed.push_back(i); }),
               std::runtime_error);
  EXPECT_EQ(running, 0);
  ASSERT_EQ(handed.size(), 20u);
  EXPECT_EQ(handed.back(), 19u);
}

// Any number of pieces sorts as one thread does, stretches of one element or none included.
TEST(ParallelTest, SortsOnThreadsAsOneThreadDoes) {
  for (std::size_t size : {0, 1, 5, 1000}) {
    for (std::size_t pieces : {1, 2, 3, 8}) {
      std::vector<std::pair<std::uint64_t, std::uint32_t>> values;
      for (std::size_t i = 0; i < size; ++i) values.emplace_back((i * 7919) % 97, static_cast<std::uint32_t>(i));
      std::vector<std::pair<std::uint64_t, std::uint32_t>> expected = values;
      std::sort(expected.begin(), expected.end());
      sortInParallel(values, pieces);
      EXPECT_EQ(values, expected) << size << " values in " << pieces << " pieces";
    }
  }
}

}  // namespace
}  // namespace ky::dxf
