/*
 * Binds a pick button in place of the dialog's Help button, lets it load itself and checks the
 * result by what it paints.
 */
#include "host/ui/VuUiOwnerDrawButton.h"

#include <gtest/gtest.h>

#include "tests/host/ui/UiTestSupport.h"

namespace ky::ui {
namespace {

TEST(CKyUiSelectButton, AutoLoadMakesItDrawItsPickImage) {
  test::DialogWith<CKyUiSelectButton, 57670> dialog;
  test::Modeless window(dialog);
  ASSERT_TRUE(window.created());
  CKyUiSelectButton& button = dialog.control;
  ASSERT_TRUE(button.AutoLoad());
  // The low four bits hold the button type; AutoLoad must have changed it from a push button to
  // owner drawn.
  EXPECT_EQ(button.GetButtonStyle() & 0x000Fu, static_cast<UINT>(BS_OWNERDRAW));
  dialog.ShowWindow(SW_SHOW);
  button.UpdateWindow();
  HWND hwnd = button.GetSafeHwnd();
  EXPECT_EQ(test::paintedOps(hwnd, win::DrawKind::Frame).size(), 1u);
  EXPECT_GE(test::paintedOps(hwnd, win::DrawKind::Line).size(), 3u);
  EXPECT_TRUE(test::paintedOps(hwnd, win::DrawKind::Text).empty());
}

}  // namespace
}  // namespace ky::ui
