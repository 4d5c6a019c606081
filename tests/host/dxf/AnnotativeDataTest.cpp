/*
 * Checks reading and writing the annotative flag inside extended data. Reading gives no value when
 * the application's section is absent; writing leaves other applications' groups in place.
 */
#include "host/dxf/AnnotativeData.h"

#include <gtest/gtest.h>

namespace ky::dxf {
namespace {

const db::RawTags kOtherApplication = {{1001, "KYTEST"}, {1070, "5"}, {1070, "1"}};
// The flag is the padded integer at index 4; the one at index 3 comes before it and is not the
// flag.
const db::RawTags kAnnotative = {
    {1001, "AcadAnnotative"}, {1000, "AnnotativeData"}, {1002, "{"}, {1070, "1"}, {1070, "     1"}, {1002, "}"}};

std::string_view valueAt(const db::RawTags& tags, std::ptrdiff_t index) {
  return (*std::next(tags.begin(), index)).value;
}

TEST(AnnotativeDataTest, TheFlagIsTheSecondIntegerOfItsApplication) {
  EXPECT_EQ(annotativeIn({}), std::nullopt);
  EXPECT_EQ(annotativeIn(kOtherApplication), std::nullopt);
  EXPECT_EQ(annotativeIn(kAnnotative), true);
  db::RawTags off = kAnnotative.withValueAt(4, "0");
  EXPECT_EQ(annotativeIn(off), false);
}

TEST(AnnotativeDataTest, WritingKeepsWhatAlreadySaysSoAndAddsWhatIsMissing) {
  EXPECT_EQ(withAnnotative(kAnnotative, true), kAnnotative);
  // An absent section already means off, so nothing is added for false.
  EXPECT_EQ(withAnnotative(kOtherApplication, false), kOtherApplication);
  EXPECT_EQ(valueAt(withAnnotative(kAnnotative, false), 4), "0");
  db::RawTags added = withAnnotative(kOtherApplication, true);
  // The 6 groups are added to the existing 3.
  ASSERT_EQ(added.size(), kOtherApplication.size() + kAnnotative.size());
  EXPECT_EQ(annotativeIn(added), true);
  EXPECT_EQ(added.front(), kOtherApplication.front());
}

}  // namespace
}  // namespace ky::dxf
