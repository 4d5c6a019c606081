/*
 * Runs the EATTEDIT command through the host's command stack with scripted user actions, and calls
 * the editor entry directly with objects it must refuse. The outcome is read from what the command
 * line printed, how often it prompted, what the command waited for and which alerts appeared. Both
 * ways in use the same drawing and loaded module, built anew for each test.
 */
#include <gtest/gtest.h>

#include "eattedit/session/winRoutesOpen.h"
#include "host/ed/kyedSelection.h"
#include "host/rx/KyEdCommandStack.h"
#include "host/rx/KyRxDictionary.h"
#include "host/win/ModuleState.h"
#include "tests/eattedit/module/ModuleTestDrawing.h"
#include "tests/eattedit/module/ModuleTestSupport.h"

namespace {

class EAttEditCommandTest : public testing::Test {
 protected:
  // The preselection is held by the host, not by the fixture, and would otherwise carry over into
  // the next test.
  void TearDown() override { ky::ed::setPickfirst({}); }

  // What waited for the user while the command ran.
  static std::vector<ky::Waiting> RunCommand(std::vector<ky::UserAction> actions) {
    ListedInput input;
    Answer(input, actions);
    auto* pCommands = KyEdCommandStack::cast(kyrxSysRegistry()->at(KYRX_COMMAND_DOCK));
    EXPECT_TRUE(pCommands->runCommand(u"EATTEDIT"));
    EXPECT_TRUE(input.refused.empty());
    return input.asked;
  }

  ModuleTestDrawing m_drawing;
  LoadedModule m_module;
};

TEST_F(EAttEditCommandTest, ACancelledSelectionSaysSo) {
  RunCommand({actionOf(ky::ActionKind::Escape)});
  CommandLine seen = TakeCommandLine();
  // 36 is the message EAttEditCommand prints when SelectBlock returns false.
  EXPECT_EQ(seen.m_printed, std::vector<UINT>{36});
  EXPECT_EQ(seen.m_prompts, 1);
}

TEST_F(EAttEditCommandTest, APreselectedBlockOpensTheEditorWithoutAPrompt) {
  ky::ed::setPickfirst({m_drawing.m_title});
  // Kept for the comparison at the end: the command must leave the current resource module as it
  // found it.
  HINSTANCE resourcesBefore = AfxGetResourceHandle();
  EXPECT_EQ(RunCommand({}), std::vector<ky::Waiting>{ky::Waiting::Dialog});
  CommandLine seen = TakeCommandLine();
  EXPECT_TRUE(seen.m_printed.empty());
  EXPECT_EQ(seen.m_prompts, 0);
  EXPECT_EQ(AfxGetResourceHandle(), resourcesBefore);
}

TEST_F(EAttEditCommandTest, TheEditorEntryOpensNothingOnWhatItRefuses) {
  struct Case {
    const char* what;
    // A pointer to member lets the table name an object of the drawing; the loop reads its id from
    // m_drawing.
    KyDbObjectId ModuleTestDrawing::*pObject;
    std::vector<UINT> printed;
  };
  const Case kCases[] = {
      {"a line", &ModuleTestDrawing::m_line, {}},
      {"only constant and invisible attributes", &ModuleTestDrawing::m_plate, {37}},
      {"a block on a locked layer", &ModuleTestDrawing::m_lockedRef, {35}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    KyEAttEditObject(&(m_drawing.*c.pObject));
    EXPECT_EQ(TakeCommandLine().m_printed, c.printed);
    EXPECT_TRUE(TakeAlerts().empty());
  }
  // A null id and a null pointer are both refused without a message.
  KyEAttEditObject(&KyDbObjectId::kNull);
  KyEAttEditObject(nullptr);
  EXPECT_TRUE(TakeCommandLine().m_printed.empty());
  EXPECT_TRUE(TakeAlerts().empty());
}

}  // namespace
