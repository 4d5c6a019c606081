#include "host/dxf/GroupRelease.h"

#include "host/dxf/Parallel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>

#include <algorithm>

#include <string>

namespace ky::dxf {
namespace {

// Only pages the groups wholly fill go, and every group on them reads empty afterwards, inline
// values too, which only giving the pages back empties; values held on the heap are freed on the
// way (the sanitizer build would report them lost otherwise), and the groups around the released
// pages keep their values.
TEST(GroupReleaseTest, WholePagesOfGroupsGoAndTheRestStays) {
  const std::string longValue(40, 'x');
  TagList tags;
  for (int i = 0; i < 4096; ++i) tags.emplace_back(i % 2 ? 1 : 0, i % 3 ? TagValue(longValue) : TagValue("LINE"));
  Tag* begin = tags.data() + 10;
  Tag* end = tags.data() + 3000;
  Tag* next = releaseGroups(begin, end);
  ASSERT_GT(next, begin);
  ASSERT_LE(next, end);
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto at = reinterpret_cast<std::uintptr_t>(begin);
  Tag* firstReleased = begin + ((at + page - 1) / page * page - at) / sizeof(Tag);
  ASSERT_GE(next - firstReleased, 2000);
  for (Tag* tag = tags.data(); tag < tags.data() + tags.size(); ++tag) {
    if (tag >= firstReleased && tag < next) {
      EXPECT_TRUE(tag->value == "" && tag->code == 0) << tag - tags.data();
    } else {
      EXPECT_TRUE(tag->value == longValue || tag->value == "LINE") << tag - tags.data();
    }
  }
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
