/*
 * Walks a CObList in both directions and changes it through positions. The items are locals and
 * the list holds only pointers to them, so removing an entry leaves the object alone.
 */
#include <gtest/gtest.h>

#include "host/win/CObject.h"

namespace ky::win::test {
namespace {

struct Item : CObject {
  explicit Item(int v) : value(v) {}
  int value;
};

std::vector<int> values(const CObList& list) {
  std::vector<int> out;
  // GetNext returns the entry at p and moves p on, leaving it null after the last one, which ends
  // the loop.
  for (POSITION p = list.GetHeadPosition(); p;) out.push_back(static_cast<Item*>(list.GetNext(p))->value);
  return out;
}

TEST(CObListTest, PositionsWalkInsertAndRemove) {
  Item a(1), b(2), c(3), d(4);
  CObList list;
  list.AddTail(&b);
  list.AddHead(&a);
  POSITION atC = list.AddTail(&c);
  // The position of c stays valid while d goes in before it, giving 1, 2, 4, 3.
  list.InsertBefore(atC, &d);
  EXPECT_EQ(values(list), (std::vector<int>{1, 2, 4, 3}));
  list.RemoveAt(list.Find(&d));
  EXPECT_EQ(values(list), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(list.GetAt(list.FindIndex(1)), &b);
  EXPECT_EQ(list.FindIndex(3), nullptr);
  EXPECT_EQ(list.RemoveHead(), &a);
  EXPECT_EQ(list.RemoveTail(), &c);
  EXPECT_EQ(list.GetCount(), 1);
  POSITION back = list.GetTailPosition();
  EXPECT_EQ(list.GetPrev(back), &b);
  EXPECT_EQ(back, nullptr);
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
}

}  // namespace
}  // namespace ky::win::test
