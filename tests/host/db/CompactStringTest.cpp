#include "host/db/CompactString.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace ky::db {
namespace {

// Copies own their characters: a copy outlives its source, and the source's replacement leaves it.
TEST(CompactStringTest, CopiesAndMovesKeepTheirOwnCharacters) {
  std::u16string value(40, u'x');
  value[3] = 0;  // a zero inside counts as a character, as in the string it came from
  auto source = std::make_unique<CompactString>(value);
  CompactString copy = *source;
  CompactString assigned;
  assigned = copy;
  *source = CompactString(u"other");
  EXPECT_EQ(source->view(), u"other");
  source.reset();
  EXPECT_EQ(copy.view(), value);
  EXPECT_EQ(assigned.view(), value);
  EXPECT_EQ(copy.c_str()[value.size()], 0);
  CompactString moved = std::move(copy);
  EXPECT_EQ(moved.view(), value);
  EXPECT_EQ(copy.view(), u"");
  EXPECT_EQ(*copy.c_str(), 0);
}

// Every empty string, however made, is the one shared terminated block.
TEST(CompactStringTest, EmptyStringsShareOneBlock) {
  CompactString made;
  CompactString fromEmpty(u"");
  CompactString copied = made;
  EXPECT_EQ(made.c_str(), fromEmpty.c_str());
  EXPECT_EQ(made.c_str(), copied.c_str());
  EXPECT_EQ(made.size(), 0u);
  EXPECT_EQ(*made.c_str(), 0);
}

}  // namespace
}  // namespace ky::db
