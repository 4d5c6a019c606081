#include "host/ui/KyUiColorDialog.h"

#include <gtest/gtest.h>

#include "host/win/DisplayList.h"
#include "host/win/InputSource.h"
#include "host/win/WindowQueries.h"
#include "tests/host/ui/UiTestSupport.h"

namespace ky::ui {
namespace {

// Looks at the color dialog the first time it waits, and then gives up, which cancels it.
class LookOnce final : public InputSource {
 public:
  std::optional<UserAction> next(Waiting) override {
    seen = win::modalDialogs().back();
    GetWindowRect(seen, &rect);
    for (HWND child : seen->children) {
      RECT client;
      GetClientRect(child, &client);
      if (child->className == WC_STATIC && win::textWidth(child->text) > client.right) cutShort.push_back(child->text);
    }
    return std::nullopt;
  }
  void unusable(const UserAction&, Waiting, std::string_view) override {}
  HWND seen = nullptr;
  RECT rect{};
  std::vector<std::u16string> cutShort;
};

// The box opens over the list that asks, not at the corner of the screen, and its prompt shows
// whole.
TEST(KyUiColorDialog, OpensCentredOnItsOwnerWithItsPromptWhole) {
  test::DialogWith<CWnd, 1016> owner;
  test::Modeless window(owner);
  ASSERT_TRUE(window.created());
  SetWindowPos(owner.GetSafeHwnd(), nullptr, 100, 50, 400, 300, SWP_NOZORDER);
  LookOnce look;
  InputSource* previous = currentInputSource();
  setCurrentInputSource(&look);
  CKyUiColorDialog dialog(KyCmColor(), &owner);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  setCurrentInputSource(previous);
  ASSERT_NE(look.seen, nullptr);

  RECT own;
  GetWindowRect(owner.GetSafeHwnd(), &own);
  EXPECT_EQ(look.rect.left + look.rect.right, own.left + own.right);
  EXPECT_EQ(look.rect.top + look.rect.bottom, own.top + own.bottom);
  EXPECT_TRUE(look.cutShort.empty());
}

}  // namespace
}  // namespace ky::ui
