/*
 * Checks the wording and the length limit of a status alert, and that a failed close ends the
 * process while a successful one returns.
 */
#include "eattedit/etlib/Utility/Utility.h"

#include <gtest/gtest.h>

#include "host/ed/EditorTranscript.h"

namespace {

TEST(UtilityTest, TheAlertNamesSourceLineAndStatusInThatOrder) {
  // Alerts left by earlier tests are dropped here, so that the count below is this call's alone.
  ky::ed::editorTranscript().takeAlerts();
  EXPECT_FALSE(ShowStatusAlert(u"KyEAttedit", 238, Qarn::eWasErased));
  std::vector<std::u16string> alerts = ky::ed::editorTranscript().takeAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0], u"!KyEAttedit@238: " + std::u16string(qarnErrorStatusText(Qarn::eWasErased)));
}

TEST(UtilityTest, TheAlertTextFitsItsBuffer) {
  CString longName(u'x', 2000);
  CString text = FormatStatusAlert(longName, 51, Qarn::eNotOpen);
  // The name alone exceeds the limit, so the line number and the status are cut off.
  EXPECT_EQ(text.GetLength(), 1023);
  EXPECT_EQ(text.Left(3), u"!xx");
}

TEST(UtilityTest, ASuccessfulCloseGoesOn) { CloseOrAbort(Qarn::eOk); }

TEST(UtilityDeathTest, AFailedCloseEndsTheHost) {
  EXPECT_EXIT(CloseOrAbort(Qarn::eNotOpen), testing::ExitedWithCode(3), "!Utility@66: eNotOpen");
}

}  // namespace
