/*
 * Measures a link control against its icon and text, then clicks it and catches the topic it
 * passes to the help handler.
 */
#include "host/ui/VuUiQuickStartLink.h"

#include <gtest/gtest.h>

#include "host/ui/UiHooks.h"
#include "host/win/DisplayList.h"
#include "tests/host/ui/UiTestSupport.h"

namespace ky::ui {
namespace {

CString g_topic;
void recordHelp(const CString&, const CString& topic) { g_topic = topic; }

TEST(VuUiQuickStartLink, SizesToItsContentAndOpensItsTopic) {
  test::DialogWith<CVuUiQuickStartLink, 1036> dialog;
  // The topic and appearance are set before the window exists, so they must be kept in the object
  // until the control is bound.
  dialog.control.SetHelpTopic(_T("OverviewOfScalingAnnotations"));
  dialog.control.SetIconToRight();
  dialog.control.SetNoTextHyperlink();
  test::Modeless window(dialog);
  ASSERT_TRUE(window.created());

  dialog.control.SizeToContent();
  CRect rect;
  dialog.control.GetWindowRect(&rect);
  // The width is 16 for the icon, 4 for the gap and the measured text; the height is the larger of
  // icon and text line.
  EXPECT_EQ(rect.Width(), 16 + 4 + win::textWidth(u"Annotative"));
  EXPECT_EQ(rect.Height(), std::max(16, win::kLineHeight));

  setHelpHandler(&recordHelp);
  g_topic.Empty();
  // A click takes both messages, pressed and released at the same point inside the control.
  dialog.control.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  dialog.control.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  setHelpHandler(nullptr);
  EXPECT_EQ(g_topic, CString(_T("OverviewOfScalingAnnotations")));
}

}  // namespace
}  // namespace ky::ui
