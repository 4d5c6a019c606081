/*
 * Checks how text, alerts and help requests meant for the user are recorded in the editor
 * transcript and passed on to an echo. The transcript is shared by the whole process and keeps its
 * entries until they are taken, so the fixture empties it before and after each test. One test
 * follows an entry of each kind through the echo and the take calls; the other covers help
 * registered for a function and the display update counter.
 */
#include "host/ed/kyedCommandLine.h"

#include <gtest/gtest.h>

#include "host/ed/EditorTranscript.h"

namespace {

// Joins whatever arrives into one string, with alerts in brackets and help topics after a question
// mark, so that a single comparison checks content, kind and order.
class RecordingEcho : public ky::ed::EditorEcho {
 public:
  void commandLine(const ky::ed::CommandLineEntry& entry) override { seen += entry.text; }
  void alert(std::u16string_view text) override { seen += u"[" + std::u16string(text) + u"]"; }
  void help(const ky::ed::HelpRequest& request) override { seen += u"?" + request.topic; }
  std::u16string seen;
};

class kyedCommandLineTest : public testing::Test {
 protected:
  void SetUp() override { forget(); }
  void TearDown() override {
    // The echo is a local of the test body and no longer exists when TearDown runs, so the
    // transcript must let go of it first.
    ky::ed::editorTranscript().setEcho(nullptr);
    forget();
  }
  static void forget() {
    ky::ed::editorTranscript().takeCommandLine();
    ky::ed::editorTranscript().takeAlerts();
    ky::ed::editorTranscript().takeHelp();
  }
};

TEST_F(kyedCommandLineTest, WhatWasShownIsKeptUntilTakenAndEchoedAtOnce) {
  RecordingEcho echo;
  ky::ed::editorTranscript().setEcho(&echo);
  // The result is the number of characters printed: 13 for "!AttTab@208: " and 10 for
  // "eWasErased".
  EXPECT_EQ(kyutPrintf(u"!%s@%d: %s", u"AttTab", 208, u"eWasErased"), 23);
  EXPECT_EQ(kyedAlert(u"Something failed"), RTNORM);
  EXPECT_EQ(kyedHelp(u"", u"EnhancedAttributeEditorDialog", 0), RTNORM);
  EXPECT_EQ(echo.seen, u"!AttTab@208: eWasErased[Something failed]?EnhancedAttributeEditorDialog");

  std::vector<ky::ed::CommandLineEntry> printed = ky::ed::editorTranscript().takeCommandLine();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].kind, ky::ed::CommandLineKind::Printed);
  EXPECT_EQ(printed[0].text, u"!AttTab@208: eWasErased");
  EXPECT_EQ(ky::ed::editorTranscript().takeAlerts(), std::vector<std::u16string>{u"Something failed"});
  std::vector<ky::ed::HelpRequest> help = ky::ed::editorTranscript().takeHelp();
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help[0].topic, u"EnhancedAttributeEditorDialog");

  // Taking an entry removes it, so a second take finds nothing.
  EXPECT_TRUE(ky::ed::editorTranscript().takeCommandLine().empty()) << "each check sees only what came since";
  EXPECT_TRUE(ky::ed::editorTranscript().takeAlerts().empty());
  // A missing topic is an error, whereas the empty file name above was accepted.
  EXPECT_EQ(kyedHelp(u"file", nullptr, 0), RTERROR);
}

TEST_F(kyedCommandLineTest, FunctionHelpOpensTheRegisteredTopic) {
  EXPECT_EQ(kyedSetFunHelp(u"EATTEDIT", u"", u"EnhancedAttributeEditorDialog", 0), RTNORM);
  EXPECT_EQ(kyedSetFunHelp(u"", u"", u"topic", 0), RTERROR);
  // Registered as EATTEDIT and found as eattedit: the lookup ignores case. The unregistered name
  // on the next line adds no request, so exactly one is found below.
  EXPECT_TRUE(ky::ed::openFunctionHelp(u"eattedit"));
  EXPECT_FALSE(ky::ed::openFunctionHelp(u"OTHER"));
  std::vector<ky::ed::HelpRequest> help = ky::ed::editorTranscript().takeHelp();
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help[0].topic, u"EnhancedAttributeEditorDialog");
  EXPECT_EQ(help[0].file, u"");

  // The counter is not among the things the fixture resets, so the test measures the difference.
  std::uint64_t before = ky::ed::displayUpdateCount();
  kyedUpdateDisplay();
  EXPECT_EQ(ky::ed::displayUpdateCount(), before + 1);
}

}  // namespace
