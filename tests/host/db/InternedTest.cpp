#include "host/db/Interned.h"

#include "host/db/KyCmColor.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace ky::db {
namespace {

// Threads that hold the same values get one copy of each.
TEST(InternedTest, EqualValuesAreOneCopyAcrossThreads) {
  std::vector<const std::u16string*> seen(8 * 100);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (std::size_t i = 0; i < 100; ++i) seen[t * 100 + i] = interned(u"style " + std::u16string(1, u'a' + i % 10));
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i], seen[i % 10]) << i;
    EXPECT_EQ(*seen[i], u"style " + std::u16string(1, u'a' + i % 10));
  }
  EXPECT_NE(seen[0], seen[1]);
}

// Named colors are equal when their names are, however they were set; an index color drops them.
TEST(InternedTest, ColorsCompareByTheirNames) {
  KyCmColor red;
  red.setRGB(255, 0, 0);
  KyCmColor named = red;
  named.setNames(u"Red", u"Book");
  KyCmColor sameName = red;
  sameName.setNames(std::u16string(u"Red"), std::u16string(u"Book"));
  KyCmColor otherName = red;
  otherName.setNames(u"Red", u"Other book");
  EXPECT_EQ(named, sameName);
  EXPECT_NE(named, otherName);
  EXPECT_NE(named, red);
  EXPECT_EQ(named.colorName(), u"Red");
  EXPECT_EQ(named.bookName(), u"Book");
  named.setNames(u"", u"");
  EXPECT_EQ(named, red);
  sameName.setColorIndex(1);
  EXPECT_EQ(sameName.colorName(), u"");
  EXPECT_TRUE(sameName.isByACI());
}

}  // namespace
}  // namespace ky::db
