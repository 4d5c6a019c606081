/*
 * Checks text measurement against fixed widths and the recording of device context calls in a
 * display list. The second test builds its own context around a local list, so it needs no window.
 */
#include <gtest/gtest.h>

#include "host/win/Dc.h"

namespace ky::win::test {
namespace {

TEST(FontMetricsTest, TextMeasuresTheSameEverywhere) {
  CDC dc;
  dc.Attach(GetDC(nullptr));
  // The sum runs letter by letter: W 10, i 3, d 7, t 4, h 7, which makes 31.
  EXPECT_EQ(dc.GetTextExtent(CString(u"Width")), CSize(10 + 3 + 7 + 4 + 7, kLineHeight));
  EXPECT_EQ(dc.GetTextExtent(CString(u"")), CSize(0, kLineHeight));
  EXPECT_GT(dc.GetTextExtent(CString(u"WWW")).cx, dc.GetTextExtent(CString(u"iii")).cx);
  ReleaseDC(nullptr, dc.Detach());
}

TEST(CDCTest, DrawingOutsidePaintingAddsToTheWindowsDisplayList) {
  DisplayList list;
  HDC__ context;
  context.target = &list;
  CDC dc;
  dc.Attach(&context);
  dc.SetTextColor(RGB(255, 0, 0));
  dc.SetBkMode(TRANSPARENT);
  CRect cell(0, 0, 100, 20);
  dc.DrawText(CString(u"Tag"), cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  // Detaching keeps the CDC from releasing a context that lives on the stack.
  dc.Detach();
  ASSERT_EQ(list.ops().size(), 1u);
  EXPECT_EQ(list.ops()[0].text, u"Tag");
  EXPECT_EQ(list.ops()[0].color, RGB(255, 0, 0));
  EXPECT_EQ(list.ops()[0].background, CLR_NONE);
  // The top of 2 comes from centring one line in the 20-high cell.
  EXPECT_EQ(CRect(list.ops()[0].rect), CRect(0, 2, textWidth(u"Tag"), 2 + kLineHeight));
}

}  // namespace
}  // namespace ky::win::test
