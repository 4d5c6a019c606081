/*
 * Feeds listed picks to SelectBlock and checks what it returns, which resource strings it prints
 * and how often it prompts. A test sets the pickfirst set if it needs one, calls Select with the
 * answers to give, then reads the transcript with TakeCommandLine. Reading also empties the
 * transcript, so it has to happen once per selection for the counts to belong to that selection.
 */
#include <gtest/gtest.h>

#include "eattedit/module/KyEAttedit.h"
#include "host/ed/kyedSelection.h"
#include "tests/eattedit/module/ModuleTestDrawing.h"
#include "tests/eattedit/module/ModuleTestSupport.h"

namespace {

using ky::ActionKind;

class SelectBlockTest : public testing::Test {
 protected:
  // The pickfirst set lives in the editor, not in the fixture, so without this it would carry over
  // into the next test with ids of a drawing that is gone.
  void TearDown() override { ky::ed::setPickfirst({}); }

  // Declared before the module, so the drawing exists when the module loads and outlasts its
  // unloading.
  ModuleTestDrawing m_drawing;
  LoadedModule m_module;
};

struct Outcome {
  bool selected = false;
  CString tag;
  CString name;
  KyDbObjectId reference;
};

// Runs one selection with its own input source. An empty `actions` gives the prompt nothing to
// work with, which suits tests that expect no prompt; `pWaits` then receives how often input was
// asked for.
Outcome Select(std::vector<ky::UserAction> actions, PickfirstUse pickfirst, size_t* pWaits = nullptr) {
  ListedInput input;
  Answer(input, actions);
  Outcome outcome;
  outcome.selected = SelectBlock(outcome.tag, outcome.name, outcome.reference, pickfirst);
  if (pWaits != nullptr) *pWaits = input.asked.size();
  EXPECT_TRUE(input.refused.empty());
  return outcome;
}

TEST_F(SelectBlockTest, EachPickIsAcceptedOrRejectedWithItsMessage) {
  struct Case {
    const char* what;
    // A pointer to member, since the ids differ with each drawing; the row names the field and the
    // loop reads it from this test's drawing.
    KyDbObjectId ModuleTestDrawing::*pPicked;
    PickfirstUse pickfirst;
    bool selected;
    std::vector<UINT> printed;
  };
  const Case kCases[] = {
      {"a block with editable attributes", &ModuleTestDrawing::m_title, PickfirstUse::Allowed, true, {}},
      {"a line in the command", &ModuleTestDrawing::m_line, PickfirstUse::Allowed, false, {}},
      {"a line through Select block", &ModuleTestDrawing::m_line, PickfirstUse::Ignored, false, {38}},
      {"only constant and invisible attributes", &ModuleTestDrawing::m_plate, PickfirstUse::Allowed, false, {37}},
      {"a block on a locked layer", &ModuleTestDrawing::m_lockedRef, PickfirstUse::Allowed, false, {35}},
      {"an editable attribute on a locked layer", &ModuleTestDrawing::m_lockedAtt, PickfirstUse::Allowed, false, {35}},
      {"only hidden attributes on a locked layer", &ModuleTestDrawing::m_hiddenLocked, PickfirstUse::Allowed, true, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    KyDbObjectId picked = m_drawing.*c.pPicked;
    // A rejected pick prompts again; Escape then ends the selection.
    Outcome outcome = Select({PickHandle(picked), actionOf(ActionKind::Escape)}, c.pickfirst);
    CommandLine seen = TakeCommandLine();
    EXPECT_EQ(outcome.selected, c.selected);
    EXPECT_EQ(seen.m_printed, c.printed);
    // An accepted pick needs one prompt. A rejected one needs two: the plate prints 37, prompts
    // again, and that second prompt takes the Escape.
    EXPECT_EQ(seen.m_prompts, c.selected ? 1 : 2);
    if (c.selected) {
      EXPECT_EQ(outcome.reference, picked);
      EXPECT_EQ(outcome.name, u"TITLE");
    }
  }
}

TEST_F(SelectBlockTest, EmptySpacePromptsAgainAndEscapeCancels) {
  Outcome outcome = Select({actionOf(ActionKind::PickNothing), actionOf(ActionKind::Escape)}, PickfirstUse::Allowed);
  CommandLine seen = TakeCommandLine();
  EXPECT_FALSE(outcome.selected);
  EXPECT_EQ(seen.m_printed, std::vector<UINT>{44});
  EXPECT_EQ(seen.m_prompts, 2);
}

TEST_F(SelectBlockTest, TheTagIsThatOfTheAttributeUnderThePickPoint) {
  Outcome onAttribute = Select({PickHandle(m_drawing.m_titleName)}, PickfirstUse::Allowed);
  EXPECT_TRUE(onAttribute.selected);
  EXPECT_EQ(onAttribute.tag, u"NAME");
  EXPECT_EQ(onAttribute.reference, m_drawing.m_title);

  Outcome onGeometry = Select({PickHandle(m_drawing.m_title)}, PickfirstUse::Allowed);
  EXPECT_TRUE(onGeometry.selected);
  // Picking the reference itself still selects the block, but with no attribute under the point
  // the tag stays empty.
  EXPECT_EQ(onGeometry.tag, u"");
}

TEST_F(SelectBlockTest, ADynamicBlockIsNamedAfterItsDynamicDefinition) {
  Outcome outcome = Select({PickHandle(m_drawing.m_door)}, PickfirstUse::Allowed);
  EXPECT_TRUE(outcome.selected);
  // The reference points at "*U1", so this fails if the name is read straight from the block it
  // refers to.
  EXPECT_EQ(outcome.name, u"DOOR");
}

TEST_F(SelectBlockTest, APickfirstOfOneBlockIsTakenWithoutAPrompt) {
  ky::ed::setPickfirst({m_drawing.m_title});
  size_t waits = 0;
  Outcome outcome = Select({}, PickfirstUse::Allowed, &waits);
  EXPECT_TRUE(outcome.selected);
  EXPECT_EQ(outcome.tag, u"");
  EXPECT_EQ(outcome.reference, m_drawing.m_title);
  EXPECT_EQ(waits, 0u);
  EXPECT_EQ(TakeCommandLine().m_prompts, 0);
}

TEST_F(SelectBlockTest, AnyOtherPickfirstFallsBackToThePromptWithoutAMessage) {
  // One set has too many blocks, the other a single entity that is no block.
  const std::vector<KyDbObjectId> kSets[] = {{m_drawing.m_title, m_drawing.m_plate}, {m_drawing.m_line}};
  for (const std::vector<KyDbObjectId>& set : kSets) {
    ky::ed::setPickfirst(set);
    Outcome outcome = Select({PickHandle(m_drawing.m_door)}, PickfirstUse::Allowed);
    CommandLine seen = TakeCommandLine();
    EXPECT_TRUE(outcome.selected);
    EXPECT_EQ(outcome.reference, m_drawing.m_door);
    EXPECT_TRUE(seen.m_printed.empty());
    EXPECT_EQ(seen.m_prompts, 1);
  }
}

TEST_F(SelectBlockTest, SelectBlockIgnoresThePickfirstSet) {
  ky::ed::setPickfirst({m_drawing.m_title});
  Outcome outcome = Select({PickHandle(m_drawing.m_door)}, PickfirstUse::Ignored);
  // The title alone would have been taken under Allowed, so getting the door shows that the set
  // was not used.
  EXPECT_EQ(outcome.reference, m_drawing.m_door);
}

}  // namespace
