#include "host/ui/VuUiOwnerDrawButton.h"

#include <gtest/gtest.h>

#include "host/win/DisplayList.h"
#include "tests/host/ui/UiTestSupport.h"

namespace ky::ui {
namespace {

int count(HWND hwnd, win::DrawKind kind) {
  int found = 0;
  for (const win::DrawOp& op : hwnd->painted->ops()) found += op.kind == kind;
  return found;
}

TEST(CKyUiSelectButton, AutoLoadMakesItDrawItsPickImage) {
  test::DialogWith<CKyUiSelectButton, 57670> dialog;
  test::Modeless window(dialog);
  ASSERT_TRUE(window.created());
  CKyUiSelectButton& button = dialog.control;
  ASSERT_TRUE(button.AutoLoad());
  EXPECT_EQ(button.GetButtonStyle() & 0x000Fu, static_cast<UINT>(BS_OWNERDRAW));
  dialog.ShowWindow(SW_SHOW);
  button.UpdateWindow();
  HWND hwnd = button.GetSafeHwnd();
  ASSERT_TRUE(hwnd->painted);
  EXPECT_EQ(count(hwnd, win::DrawKind::Frame), 1);
  EXPECT_GE(count(hwnd, win::DrawKind::Line), 3);
  for (const win::DrawOp& op : hwnd->painted->ops()) EXPECT_NE(op.kind, win::DrawKind::Text);
}

}  // namespace
}  // namespace ky::ui
