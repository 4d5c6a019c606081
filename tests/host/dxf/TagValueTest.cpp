#include "host/dxf/TagValue.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace ky::dxf {
namespace {

// Values on both sides of the inline limit keep their text through copies, moves and
// assignments, including an assignment of a part of the value itself.
TEST(TagValueTest, TextSurvivesCopiesMovesAndSelfAssignment) {
  for (std::size_t length : {0, 1, 13, 14, 300}) {
    const std::string text(length, 'v');
    TagValue value(text);
    EXPECT_EQ(value, text) << length;
    EXPECT_EQ(value.size(), length);
    TagValue copy = value;
    TagValue moved = std::move(copy);
    EXPECT_EQ(moved, text) << length;
    EXPECT_TRUE(copy.empty()) << length;
    copy = moved;
    EXPECT_EQ(copy, moved) << length;
    moved = std::string_view(moved).substr(length / 2);
    EXPECT_EQ(moved, text.substr(length / 2)) << length;
    moved = "short";
    EXPECT_EQ(moved, "short") << length;
  }
}

}  // namespace
}  // namespace ky::dxf
