/*
 * Tests the layout arithmetic on plain rectangles, without any window. A layout is given the
 * current dialog size, then controls with their rectangles, then rules for those controls; resize
 * answers the new rectangles. The order matters, because a rule is refused for a control that has
 * not been added.
 */
#include "host/ui/ResizeLayout.h"

#include <gtest/gtest.h>

namespace ky::ui {
namespace {

// A missing control is reported as a failure, and the test goes on with an empty rectangle.
LayoutRect placedAt(const std::vector<PlacedControl>& placed, int controlId) {
  for (const PlacedControl& control : placed)
    if (control.controlId == controlId) return control.rect;
  ADD_FAILURE() << "control " << controlId << " was not placed";
  return {};
}

TEST(ResizeLayout, RulesMoveAndStretchByTheirShareOfTheChange) {
  struct Case {
    const char* what;
    std::vector<std::pair<unsigned, int>> rules;
    LayoutRect expected;
  };
  // The control starts at (10,20)-(110,40) in a 300x200 dialog that grows to 340x260.
  const Case cases[] = {
      {"move right", {{1, 100}}, {50, 20, 150, 40}},
      {"move down", {{2, 100}}, {10, 80, 110, 100}},
      {"move both ways", {{3, 100}}, {50, 80, 150, 100}},
      {"stretch horizontally", {{16, 100}}, {10, 20, 150, 40}},
      {"stretch both ways", {{48, 100}}, {10, 20, 150, 100}},
      {"stretch horizontally and move down", {{18, 100}}, {10, 80, 150, 100}},
      {"half of the change", {{16, 50}}, {10, 20, 130, 40}},
      {"two rules of one control add up", {{16, 50}, {1, 50}}, {30, 20, 150, 40}},
  };
  // The dialog grows by 40 across and 60 down. At 50 percent a stretch moves the right edge from
  // 110 to 130. With a 50 percent move added, both edges shift by another 20, giving 30 to 150.
  // Each case needs a fresh layout, since rules add up.
  for (const Case& c : cases) {
    ResizeLayout layout;
    layout.setCurrentSize({300, 200});
    layout.addControl(1001, {10, 20, 110, 40});
    for (auto [flags, percent] : c.rules) ASSERT_TRUE(layout.addRule(1001, flags, percent));
    EXPECT_EQ(placedAt(layout.resize({340, 260}), 1001), c.expected) << c.what;
  }
}

TEST(ResizeLayout, AControlAddedAgainAfterAResizeMovesFromItsNewPlace) {
  ResizeLayout layout;
  layout.setCurrentSize({300, 200});
  layout.addControl(1029, {10, 150, 200, 170});
  layout.addRule(1029, kLayoutStretchX | kLayoutMoveY, 100);
  layout.resize({400, 250});

  layout.removeControl(1029);
  // The right edge is put at 280, not at the 300 the first resize gave. Growing by 20 more must
  // lead to 300; a layout still counting from the first rectangle and size would answer 320.
  layout.addControl(1029, {10, 200, 280, 220});
  layout.addRule(1029, kLayoutStretchX | kLayoutMoveY, 100);
  EXPECT_EQ(placedAt(layout.resize({420, 260}), 1029), (LayoutRect{10, 210, 300, 230}));
}

TEST(ResizeLayout, ShrinkingNeverTurnsAControlInsideOut) {
  ResizeLayout layout;
  layout.setCurrentSize({300, 200});
  layout.addControl(1023, {10, 10, 60, 40});
  layout.addRule(1023, kLayoutStretchX | kLayoutStretchY, 100);
  // The dialog loses 100 each way, but the control is only 50 wide and 30 high. Its right and
  // bottom edges stop at the left and top ones, so the size becomes zero and never negative.
  EXPECT_EQ(placedAt(layout.resize({200, 100}), 1023), (LayoutRect{10, 10, 10, 10}));
}

TEST(ResizeLayout, RulesNeedTheControlAndRemovedControlsStayPut) {
  ResizeLayout layout;
  layout.setCurrentSize({300, 200});
  EXPECT_FALSE(layout.addRule(1070, kLayoutMoveX, 100));
  layout.addControl(1070, {0, 0, 10, 10});
  layout.addControl(1071, {0, 0, 10, 10});
  layout.addRule(1070, kLayoutMoveX, 100);
  layout.removeControl(1070);
  // Control 1070 was removed and 1071 has no rule, so neither appears in the answer.
  EXPECT_TRUE(layout.resize({400, 200}).empty());
}

}  // namespace
}  // namespace ky::ui
