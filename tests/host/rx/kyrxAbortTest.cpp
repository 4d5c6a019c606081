/*
 * Runs kyrx_abort in a child process, since it does not return, and matches the exit code and the
 * message on stderr, where accented letters arrive as UTF-8.
 */
#include "host/rx/kyrxAbort.h"

#include <gtest/gtest.h>

namespace {

TEST(kyrxAbortDeathTest, PrintsTheFormattedMessageAndExitsWithTheAbortCode) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(kyrx_abort(u"!%s@%d: %s", u"Utility", 66, u"Object is still open"),
              testing::ExitedWithCode(KYRX_ABORT_EXIT_CODE), "!Utility@66: Object is still open");
  EXPECT_EXIT(kyrx_abort(u"plain \u00e9l\u00e8ve"), testing::ExitedWithCode(3), "plain \xc3\xa9l\xc3\xa8ve");
}

}  // namespace
