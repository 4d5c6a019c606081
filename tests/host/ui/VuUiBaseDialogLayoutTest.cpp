/*
 * Applies layout rules to real dialog windows: the dialog is resized and the places of its
 * controls are read back in client coordinates. The expected numbers follow from the control table
 * of the shared test dialog plus the change in size. Rules can be set only once the window and its
 * controls exist.
 */
#include <gtest/gtest.h>

#include "host/ui/VuUiBaseDialog.h"
#include "tests/host/ui/UiTestSupport.h"

namespace ky::ui {
namespace {

class LayoutDialog : public CVuUiBaseDialog {
 public:
  LayoutDialog() : CVuUiBaseDialog(test::kTestDialog) {}
  CRect placeOf(int id) {
    CRect rect;
    // GetWindowRect answers screen coordinates; they are converted so that they compare with the
    // template's numbers wherever the dialog stands.
    GetDlgItem(id)->GetWindowRect(&rect);
    ScreenToClient(&rect);
    return rect;
  }
  void resizeBy(int dx, int dy) {
    CRect rect;
    GetWindowRect(&rect);
    MoveWindow(rect.left, rect.top, rect.Width() + dx, rect.Height() + dy, TRUE);
  }
};

TEST(VuUiBaseDialogLayout, ControlsMoveAndStretchWithTheDialog) {
  LayoutDialog dialog;
  test::Modeless window(dialog);
  ASSERT_TRUE(window.created());
  // Control 1024 has two rows that add up. With 40 pixels more width, the move shifts both edges
  // by 20 and the stretch adds 20 on the right, so 200 to 290 becomes 220 to 330.
  const KyUiControlProperty table[] = {
      {1001, KYUI_STRETCHXY, 100},
      {1022, KYUI_MOVEX, 100},
      {1024, KYUI_STRETCHX, 50},
      {1024, KYUI_MOVEX, 50},
      {1029, KYUI_STRETCHX | KYUI_MOVEY, 100},
      {1, KYUI_MOVEXY, 100},
  };
  ASSERT_TRUE(dialog.SetControlProperty(table, std::size(table)));
  CRect unchanged = dialog.placeOf(1016);
  dialog.resizeBy(40, 60);
  struct Case {
    int id;
    CRect expected;
  };
  const Case cases[] = {
      {1001, CRect(10, 10, 230, 150)},  {1022, CRect(240, 10, 330, 30)}, {1024, CRect(220, 35, 330, 55)},
      {1029, CRect(10, 160, 230, 180)}, {1, CRect(100, 230, 170, 252)},
  };
  for (const Case& c : cases) EXPECT_EQ(dialog.placeOf(c.id), c.expected) << c.id;
  EXPECT_EQ(dialog.placeOf(1016), unchanged);

  // Shrinking by the same amount must bring back the template's rectangle exactly, with no
  // rounding left over.
  dialog.resizeBy(-40, -60);
  EXPECT_EQ(dialog.placeOf(1001), CRect(10, 10, 190, 90));
}

TEST(VuUiBaseDialogLayout, AControlPlacedAgainFollowsFromItsNewPlace) {
  LayoutDialog dialog;
  test::Modeless window(dialog);
  ASSERT_TRUE(window.created());
  dialog.StretchControlX(1029, 100);
  dialog.MoveControlY(1029, 100);
  dialog.resizeBy(20, 10);
  EXPECT_EQ(dialog.placeOf(1029), CRect(10, 110, 210, 130));

  EXPECT_TRUE(dialog.RemoveControl(1029));
  dialog.GetDlgItem(1029)->MoveWindow(10, 110, 150, 20, TRUE);
  // AddControl takes the place the control has now, (10,110)-(160,130). Ten pixels more each way
  // give 170 on the right; counting from the template's place would give 220.
  ASSERT_TRUE(dialog.AddControl(1029));
  dialog.StretchControlX(1029, 100);
  dialog.MoveControlY(1029, 100);
  dialog.resizeBy(10, 10);
  EXPECT_EQ(dialog.placeOf(1029), CRect(10, 120, 170, 140));
  EXPECT_FALSE(dialog.RemoveControl(4242));
  EXPECT_FALSE(dialog.MoveControlY(4242, 100));
}

}  // namespace
}  // namespace ky::ui
