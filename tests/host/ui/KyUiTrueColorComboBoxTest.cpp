/*
 * Exercises the color list from three sides: the positions of its entries, the screen color each
 * color is shown in, and the painting of an entry. New colors go between the nine fixed entries
 * and "Other...", so fixed positions stay valid while the last one moves. The drawing test records
 * what passes through the overridden image hook and then looks into the window's painted
 * operations for the swatch and its frame.
 */
#include "host/ui/KyUiTrueColorComboBox.h"

#include <gtest/gtest.h>

#include "host/db/ReservedString.h"
#include "tests/host/ui/UiTestSupport.h"

namespace ky::ui {
namespace {

using test::indexColor;
using ColorDialog = test::DialogWith<CKyUiTrueColorComboBox, 1016>;

std::vector<CString> texts(const CKyUiTrueColorComboBox& list) {
  std::vector<CString> all;
  for (int i = 0; i < list.GetCount(); ++i) all.push_back(list.GetLBString(i));
  return all;
}

TEST(KyUiTrueColorComboBox, PositionsStayTheSameAcrossAddItems) {
  ColorDialog dialog;
  test::Modeless window(dialog);
  ASSERT_TRUE(window.created());
  CKyUiTrueColorComboBox& list = dialog.control;
  ASSERT_EQ(list.GetCount(), 10);  // filled when bound: 9 colors and "Other..."
  EXPECT_EQ(list.GetLBString(0), CString(kydbGetReservedString(KyDb::kByLayer, true)));
  EXPECT_EQ(list.GetLBString(1), CString(kydbGetReservedString(KyDb::kByBlock, true)));
  EXPECT_EQ(list.GetItemData(0), 0u);

  // Color 30 is none of the nine fixed entries at 0 to 8, so it takes position 9 and pushes
  // "Other..." to 10.
  EXPECT_EQ(list.AddColorToMRU(indexColor(30)), 9);
  std::vector<CString> before = texts(list);
  list.SetCurSel(9);
  // Filling the list again must keep the added color in its place. The selection is set again
  // afterwards, so the test does not depend on it outliving the refill.
  list.AddItems();
  EXPECT_EQ(texts(list), before);
  list.SetCurSel(9);
  KyCmColor chosen;
  ASSERT_TRUE(list.GetCurrentItemColor(chosen));
  EXPECT_EQ(chosen, indexColor(30));
  EXPECT_EQ(list.GetLBString(list.GetCount() - 1), CString(_T("Other...")));
}

TEST(KyUiTrueColorComboBox, AddColorToMRUAnswersWhereTheColorStandsAndKeepsTheSelection) {
  ColorDialog dialog;
  test::Modeless window(dialog);
  ASSERT_TRUE(window.created());
  CKyUiTrueColorComboBox& list = dialog.control;
  list.SetCurSel(3);
  // Color 2 already stands at position 3, so its position is answered and nothing is inserted; the
  // next new color still gets 9.
  EXPECT_EQ(list.AddColorToMRU(indexColor(2)), 3);
  EXPECT_EQ(list.AddColorToMRU(indexColor(140)), 9);
  EXPECT_EQ(list.AddColorToMRU(indexColor(141)), 10);
  EXPECT_EQ(list.GetCurSel(), 3);
  EXPECT_EQ(list.GetLBString(10), CString(_T("Color 141")));
  // Color 140 is already in the list, so this call serves as a lookup, and the position it answers
  // must hold that color.
  list.SetCurSel(list.AddColorToMRU(indexColor(140)));
  KyCmColor chosen;
  ASSERT_TRUE(list.GetCurrentItemColor(chosen));
  EXPECT_EQ(chosen, indexColor(140));
}

TEST(KyUiTrueColorComboBox, ScreenColorsOfEntries) {
  // No window is created here: getColorData needs only the color and the block color, not a filled
  // list.
  CKyUiTrueColorComboBox list;
  KyCmColor orange;
  orange.setRGB(255, 128, 0);
  // Index 0 is ByBlock and has no color of its own. It is shown in the block color, here index 5,
  // which is pure blue.
  list.SetBlockColor(indexColor(5));
  struct Case {
    const char* what;
    KyCmColor color;
    COLORREF screen;
  };
  const Case cases[] = {
      {"index red", indexColor(1), RGB(255, 0, 0)},
      {"index white", indexColor(7), RGB(255, 255, 255)},
      {"a true color as it is", orange, RGB(255, 128, 0)},
      {"ByBlock in the block color", indexColor(0), RGB(0, 0, 255)},
  };
  for (const Case& c : cases) EXPECT_EQ(list.getColorData(c.color), c.screen) << c.what;
}

TEST(KyUiTrueColorComboBox, ChoosingOtherWithoutAnAnswerKeepsTheSelection) {
  ColorDialog dialog;
  test::Modeless window(dialog);
  ASSERT_TRUE(window.created());
  CKyUiTrueColorComboBox& list = dialog.control;
  int other = list.GetCount() - 1;
  ASSERT_EQ(list.GetItemData(other), CKyUiMRUComboBox::kOtherItem);
  // Position 4 is the choice the list has to return to, although "Other..." is the current
  // selection when the notification arrives. SetCurSel sends no CBN_SELCHANGE itself, which is why
  // the test sends it.
  list.SetCurSel(4);
  list.SetCurSel(other);
  // As a user's choice: the list tells its parent, which hands the notification back to it.
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(1016, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
  EXPECT_EQ(list.GetCurSel(), 4);
}

// A list that draws its ByLayer swatch itself, as the attribute editor's list does.
class LayerSwatchList : public CKyUiTrueColorComboBox {
 public:
  // Each value is recorded before the choice is made, so ByLayer (0) counts as drawn even though
  // the base class never paints it.
  void DrawItemImage(CDC& dc, CRect& rect, DWORD_PTR itemValue) override {
    drawn.push_back(itemValue);
    if (itemValue != 0) CKyUiTrueColorComboBox::DrawItemImage(dc, rect, itemValue);
  }
  std::vector<DWORD_PTR> drawn;
};

// Answers the first operation of that kind in that color, or nothing when the last painting had
// none.
std::optional<win::DrawOp> paintedIn(HWND hwnd, win::DrawKind kind, COLORREF color) {
  for (const win::DrawOp& op : test::paintedOps(hwnd, kind))
    if (op.color == color) return op;
  return std::nullopt;
}

TEST(KyUiTrueColorComboBox, EachEntryIsDrawnThroughTheImageHook) {
  test::DialogWith<LayerSwatchList, 1016> dialog;
  test::Modeless window(dialog);
  ASSERT_TRUE(window.created());
  LayerSwatchList& list = dialog.control;
  list.SetBlockColor(indexColor(3));
  dialog.ShowWindow(SW_SHOW);
  // ByBlock comes last because paintedOps shows the last painting only. Invalidate followed by
  // UpdateWindow paints at once, so each pass adds one value to `drawn`. For these three entries
  // the item value equals the position.
  for (int index : {0, 4, 1}) {
    list.SetCurSel(index);
    list.Invalidate();
    list.UpdateWindow();
  }
  EXPECT_EQ(list.drawn, (std::vector<DWORD_PTR>{0, 4, 1}));

  // The ByBlock entry, painted last: a swatch in the block color inside a black frame.
  std::optional<win::DrawOp> swatch = paintedIn(list.GetSafeHwnd(), win::DrawKind::Fill, RGB(0, 255, 0));
  std::optional<win::DrawOp> frame = paintedIn(list.GetSafeHwnd(), win::DrawKind::Frame, RGB(0, 0, 0));
  ASSERT_TRUE(swatch && frame);
  // The frame lies exactly one pixel outside the swatch on each side, and the swatch itself is
  // square.
  EXPECT_EQ(CRect(frame->rect),
            CRect(swatch->rect.left - 1, swatch->rect.top - 1, swatch->rect.right + 1, swatch->rect.bottom + 1));
  EXPECT_EQ(swatch->rect.right - swatch->rect.left, swatch->rect.bottom - swatch->rect.top);
}

}  // namespace
}  // namespace ky::ui
