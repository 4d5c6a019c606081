#include "host/dxf/GroupRelease.h"

#include "host/dxf/Parallel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

namespace ky::dxf {
namespace {

// Only pages the groups wholly fill go, and their groups read empty afterwards; values held on
// the heap are freed on the way (the sanitizer build would report them lost otherwise), and the
// groups around the released pages keep their values.
TEST(GroupReleaseTest, WholePagesOfGroupsGoAndTheRestStays) {
  const std::string longValue(40, 'x');
  TagList tags;
  for (int i = 0; i < 4096; ++i) tags.emplace_back(i % 2 ? 1 : 0, i % 3 ? TagValue(longValue) : TagValue("LINE"));
  Tag* begin = tags.data() + 10;
  Tag* end = tags.data() + 3000;
  Tag* next = releaseGroups(begin, end);
  ASSERT_GT(next, begin);
  ASSERT_LE(next, end);
  std::size_t released = 0;
  for (Tag* tag = tags.data(); tag < tags.data() + tags.size(); ++tag) {
    bool kept = tag->value == longValue || tag->value == "LINE";
    if (tag < begin || tag >= next) {
      EXPECT_TRUE(kept) << tag - tags.data();
    } else if (!kept) {
      EXPECT_EQ(tag->value, "");
      EXPECT_EQ(tag->code, 0);
      ++released;
    }
  }
  EXPECT_GE(released, 2000u);
  EXPECT_EQ(releaseGroups(next, next + 10), next) << "less than a page is kept";
}

// A list long enough to be built in storage touched on threads and cleared on threads: every
// group ends empty, and the values it held on the heap are freed (the sanitizer build reports
// them otherwise).
TEST(GroupReleaseTest, ClearingEmptiesEveryGroup) {
  const std::string longValue(40, 'x');
  TagList tags((std::size_t{40} << 20) / sizeof(Tag), Tag(1, TagValue("LINE")));
  ASSERT_GT(tags.size(), kParallelGroups);
  for (std::size_t i = 0; i < tags.size(); i += 97) tags[i].value = longValue;
  clearGroups(tags);
  EXPECT_TRUE(std::all_of(tags.begin(), tags.end(), [](const Tag& tag) { return tag.code == 0 && tag.value == ""; }));
}

}  // namespace
}  // namespace ky::dxf
