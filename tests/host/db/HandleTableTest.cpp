#include "host/db/HandleTable.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <unordered_map>
#include <vector>

#include "host/db/KyDbObject.h"
#include "host/db/ObjectSlot.h"

namespace ky::db {
namespace {

// Slots as a database keeps them: each new one goes into the table, and one whose handle was
// erased from it stays, naming nothing the table finds.
struct Slots {
  std::deque<ObjectSlot> slots;
  HandleTable table{slots};

  ObjectSlot* add(std::uint64_t handle) {
    ObjectSlot& slot = slots.emplace_back();
    slot.handle = handle;
    table.insert(slots.size() - 1);
    return &slot;
  }
};

// Consecutive handles as a file numbers them, scattered ones, some alike in their low half, and
// erasing runs of them in between (which moves entries back over the gaps), then adding some
// again: the table answers as a map does, through its growth.
TEST(HandleTableTest, AnswersAsAMapThroughInsertsErasesAndGrowth) {
  Slots slots;
  std::unordered_map<std::uint64_t, ObjectSlot*> model;
  std::mt19937_64 random(7);
  constexpr std::uint64_t kScattered = 20000;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 32;
  auto scattered = [&] { return random() % kScattered + random() % 3 * kHalf; };
  auto add = [&](std::uint64_t handle) {
    if (handle == 0 || model.count(handle)) return;
    model[handle] = slots.add(handle);
  };
  auto erase = [&](std::uint64_t handle) {
    slots.table.erase(handle);
    model.erase(handle);
  };
  for (std::uint64_t handle = 1; handle < 3000; ++handle) add(handle);
  for (int i = 0; i < 3000; ++i) add(scattered());
  for (std::uint64_t round = 0; round < 4; ++round) {
    for (std::uint64_t handle = 1 + round * 500; handle < 400 + round * 500; ++handle) erase(handle);
    for (int i = 0; i < 500; ++i) erase(scattered());
    for (int i = 0; i < 700; ++i) add(scattered());
    ASSERT_EQ(slots.table.size(), model.size());
    for (std::uint64_t high = 0; high < 3; ++high) {
      for (std::uint64_t handle = high * kHalf; handle < high * kHalf + kScattered; ++handle) {
        auto found = model.find(handle);
        ASSERT_EQ(slots.table.find(handle), found == model.end() ? nullptr : found->second)
            << handle << " round " << round;
      }
    }
  }
  slots.table.erase(123456789);
  EXPECT_EQ(slots.table.size(), model.size());
}

// Handles that all fit in the low half, as a drawing's do: a wider handle with the same low half
// is neither found nor erased in their place.
TEST(HandleTableTest, AReservedTableHoldsItsCountApartFromWiderHandlesAndAnEmptyOneFindsNothing) {
  Slots slots;
  EXPECT_EQ(slots.table.find(5), nullptr);
  slots.table.erase(5);
  slots.table.reserve(1000);
  std::vector<ObjectSlot*> added;
  for (std::uint64_t handle = 1; handle <= 1000; ++handle) added.push_back(slots.add(handle << 20));
  constexpr std::uint64_t kWider = (std::uint64_t{1} << 32) + (1 << 20);
  EXPECT_EQ(slots.table.find(kWider), nullptr);
  slots.table.erase(kWider);
  for (std::uint64_t handle = 1; handle <= 1000; ++handle) EXPECT_EQ(slots.table.find(handle << 20), added[handle - 1]);
  EXPECT_EQ(slots.table.find(0), nullptr);
  EXPECT_EQ(slots.table.size(), 1000u);
}

}  // namespace
}  // namespace ky::db
