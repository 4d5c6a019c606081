/*
 * Drives the handle table and a std::unordered_map through the same inserts and erases and expects
 * equal sizes and equal answers. A second test covers lookups and an erase on a table that holds
 * nothing, then a reserved fill. Slots are compared as pointers and not read through.
 */
#include "host/db/HandleTable.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

namespace ky::db {
namespace {

// Gives each handle its own made-up address, so handle 3 becomes 192 and an entry returned for the
// wrong handle shows as a wrong pointer.
ObjectSlot* slotNumber(std::uint64_t n) { return reinterpret_cast<ObjectSlot*>(n * 64); }

// Consecutive handles as a file numbers them, scattered ones, and erasing runs of them in between
// (which moves entries back over the gaps): the table answers as a map does, through its growth.
TEST(HandleTableTest, AnswersAsAMapThroughInsertsErasesAndGrowth) {
  HandleTable table;
  std::unordered_map<std::uint64_t, ObjectSlot*> model;
  std::mt19937_64 random(7);
  auto add = [&](std::uint64_t handle) {
    // Zero and handles already present stay out, so insert gets new, non-zero handles.
    if (handle == 0 || model.count(handle)) return;
    table.insert(handle, slotNumber(handle));
    model[handle] = slotNumber(handle);
  };
  for (std::uint64_t handle = 1; handle < 3000; ++handle) add(handle);
  for (int i = 0; i < 3000; ++i) add(random() % 100000);
  for (std::uint64_t round = 0; round < 4; ++round) {
    // Round 1 erases 501 to 899, a run of neighbours.
    for (std::uint64_t handle = 1 + round * 500; handle < 400 + round * 500; ++handle) {
      table.erase(handle);
      model.erase(handle);
    }
    for (int i = 0; i < 500; ++i) {
      std::uint64_t handle = random() % 100000;
      table.erase(handle);
      model.erase(handle);
    }
    for (int i = 0; i < 700; ++i) add(random() % 100000);
    ASSERT_EQ(table.size(), model.size());
    for (std::uint64_t handle = 0; handle < 100000; ++handle) {
      auto found = model.find(handle);
      ASSERT_EQ(table.find(handle), found == model.end() ? nullptr : found->second) << handle << " round " << round;
    }
  }
  // Above the range of inserted handles, so this erase must leave the size alone.
  table.erase(123456789);
  EXPECT_EQ(table.size(), model.size());
}

TEST(HandleTableTest, AReservedTableHoldsItsCountAndAnEmptyOneFindsNothing) {
  HandleTable table;
  EXPECT_EQ(table.find(5), nullptr);
  table.erase(5);
  table.reserve(1000);
  for (std::uint64_t handle = 1; handle <= 1000; ++handle) table.insert(handle << 20, slotNumber(handle));
  for (std::uint64_t handle = 1; handle <= 1000; ++handle) EXPECT_EQ(table.find(handle << 20), slotNumber(handle));
  EXPECT_EQ(table.find(0), nullptr);
}

}  // namespace
}  // namespace ky::db
