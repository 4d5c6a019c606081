/*
 * Checks the lineweight list by converting in both directions: a lineweight is looked up to get a
 * position, and the selected position is read back as a lineweight. The list fills itself once the
 * dialog binds it, so the window has to be created before anything is looked up. A lookup can also
 * change the list, because a valid weight that has no entry gets one.
 */
#include "host/ui/KyUiLineWeightComboBox.h"

#include <gtest/gtest.h>

#include "host/db/ReservedString.h"
#include "tests/host/ui/UiTestSupport.h"

namespace ky::ui {
namespace {

using LineWeightDialog = test::DialogWith<CKyUiLineWeightComboBox, 1003>;

TEST(KyUiLineWeightComboBox, FindsEachLineWeightAndReportsTheSelectedOne) {
  LineWeightDialog dialog;
  test::Modeless window(dialog);
  ASSERT_TRUE(window.created());
  CKyUiLineWeightComboBox& list = dialog.control;
  // Positions 0 to 2 hold the three named entries and 3 to 26 the widths from 0.00 mm to 2.11 mm,
  // which makes 27.
  ASSERT_EQ(list.GetCount(), 27);
  struct Case {
    int lineWeight;
    int position;
    const char16_t* text;
  };
  const Case cases[] = {
      {-1, 0, kydbGetReservedString(KyDb::kByLayer, true)},
      {-2, 1, kydbGetReservedString(KyDb::kByBlock, true)},
      {-3, 2, kydbGetReservedString(KyDb::kDefault, true)},
      {0, 3, u"0.00 mm"},
      {25, 10, u"0.25 mm"},
      {106, 21, u"1.06 mm"},
      {211, 26, u"2.11 mm"},
  };
  for (const Case& c : cases) {
    int found = list.FindItemByLineWeight(c.lineWeight);
    EXPECT_EQ(found, c.position) << c.lineWeight;
    EXPECT_EQ(list.GetLBString(found), CString(c.text)) << c.lineWeight;
    list.SetCurSel(found);
    EXPECT_EQ(list.GetCurrentItemLineWeight(), c.lineWeight);
  }
}

TEST(KyUiLineWeightComboBox, AnUnlistedLineWeightGetsItsOwnEntryInOrder) {
  LineWeightDialog dialog;
  test::Modeless window(dialog);
  ASSERT_TRUE(window.created());
  CKyUiLineWeightComboBox& list = dialog.control;
  // The lookup itself inserts 17 right after 15. The second lookup must find that entry instead of
  // adding another, so the count goes from 27 to 28 and no further.
  int position = list.FindItemByLineWeight(17);
  EXPECT_EQ(position, list.FindItemByLineWeight(15) + 1);
  EXPECT_EQ(list.GetLBString(position), CString(_T("0.17 mm")));
  EXPECT_EQ(list.FindItemByLineWeight(17), position);
  EXPECT_EQ(list.GetCount(), 28);
  list.SetCurSel(position);
  EXPECT_EQ(list.GetCurrentItemLineWeight(), 17);

  EXPECT_EQ(list.FindItemByLineWeight(-7), CB_ERR);
  EXPECT_EQ(list.FindItemByLineWeight(500), CB_ERR);
  // With nothing selected the answer is -1, the same value the ByLayer entry gives.
  list.SetCurSel(-1);
  EXPECT_EQ(list.GetCurrentItemLineWeight(), -1);
}

}  // namespace
}  // namespace ky::ui
