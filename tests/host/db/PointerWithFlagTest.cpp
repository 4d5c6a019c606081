/*
 * Sets and clears a pointer and a flag held in one PointerWithFlag by turns, starting from null
 * and false, and checks that a change to one leaves the other as it was.
 */
#include "host/db/PointerWithFlag.h"

#include <gtest/gtest.h>

namespace ky::db::test {
namespace {

TEST(PointerWithFlag, ThePointerAndTheFlagChangeApart) {
  int value = 0;
  PointerWithFlag<int> both;
  EXPECT_EQ(both.pointer(), nullptr);
  EXPECT_FALSE(both.flag());

  both.setFlag(true);
  both.setPointer(&value);
  EXPECT_EQ(both.pointer(), &value);
  EXPECT_TRUE(both.flag()) << "setting the pointer keeps the flag";

  both.setFlag(false);
  EXPECT_EQ(both.pointer(), &value) << "clearing the flag keeps the pointer";
  EXPECT_FALSE(both.flag());

  both.setFlag(true);
  both.setPointer(nullptr);
  EXPECT_EQ(both.pointer(), nullptr);
  EXPECT_TRUE(both.flag());
}

}  // namespace
}  // namespace ky::db::test
