/*
 * Checks a line of text mixed with fields, where a field counts by its visible characters but is
 * removed only as a whole. The tests share one sample: "Rev " at 0 to 4, B at 4 to 5, " of " at 5
 * to 9 and the date at 9 to 19, with ends exclusive.
 */
#include "host/ui/FieldText.h"

#include <gtest/gtest.h>

namespace ky::ui {
namespace {

// "Rev " [field 7: "B"] " of " [field 9: "2026-12-22"]
FieldText twoFields() {
  FieldText text;
  text.appendText(u"Rev ");
  text.appendField(u"B", 7);
  text.appendText(u" of ");
  text.appendField(u"2026-12-22", 9);
  return text;
}

TEST(FieldText, ShowsTextAndFieldsAsOneLine) {
  FieldText text = twoFields();
  EXPECT_EQ(text.visibleText(), u"Rev B of 2026-12-22");
  EXPECT_EQ(text.length(), 19u);
  EXPECT_TRUE(text.hasFields());
  EXPECT_EQ(text.fieldKeys(), (std::vector<int>{7, 9}));
}

TEST(FieldText, BackspaceAndDeleteTakeAFieldAsOneUnit) {
  struct Case {
    const char* what;
    bool backspace;
    std::size_t caret;
    TextRange removed;
  };
  // Plain text loses one character, a field all of its own. A caret at 12 lies inside the date and
  // moves to 19 first, so delete finds nothing after it.
  const Case cases[] = {
      {"backspace after a one-character field", true, 5, {4, 5}},
      {"backspace after plain text", true, 4, {3, 4}},
      {"backspace at the end removes the last field", true, 19, {9, 19}},
      {"backspace at the start removes nothing", true, 0, {0, 0}},
      {"delete before a field", false, 9, {9, 19}},
      {"delete at the end removes nothing", false, 19, {19, 19}},
      {"a caret inside a field acts from its end", false, 12, {19, 19}},
  };
  for (const Case& c : cases) {
    FieldText text = twoFields();
    TextRange range = c.backspace ? text.backspaceRange(c.caret) : text.deleteRange(c.caret);
    EXPECT_EQ(range, c.removed) << c.what;
  }
}

TEST(FieldText, ReplacingASelectionThatCutsAFieldRemovesTheWholeField) {
  FieldText text = twoFields();
  // The range 2 to 12 covers field 7 and cuts field 9, so it grows to 2 to 19 and leaves "Re"
  // before the x.
  std::vector<int> removed = text.replace({2, 12}, u"x");
  EXPECT_EQ(removed, (std::vector<int>{7, 9}));
  EXPECT_EQ(text.visibleText(), u"Rex");
  EXPECT_FALSE(text.hasFields());
}

TEST(FieldText, TypingBetweenFieldsKeepsThem) {
  FieldText text = twoFields();
  EXPECT_TRUE(text.replace({5, 5}, u"!").empty());
  EXPECT_EQ(text.visibleText(), u"Rev B! of 2026-12-22");
  // Text typed at 5, right behind a field, joins the plain run that follows, so there are still
  // four runs.
  ASSERT_EQ(text.runs().size(), 4u);
  EXPECT_EQ(text.runs()[2].text, u"! of ");
  EXPECT_TRUE(text.replace({0, 0}, u">").empty());
  EXPECT_EQ(text.visibleText(), u">Rev B! of 2026-12-22");
  EXPECT_EQ(text.fieldKeys(), (std::vector<int>{7, 9}));
}

TEST(FieldText, RemovingTheTextBetweenFieldsLeavesThemSideBySide) {
  FieldText text = twoFields();
  text.replace({5, 9}, u"");
  EXPECT_EQ(text.visibleText(), u"Rev B2026-12-22");
  EXPECT_EQ(text.runs().size(), 3u);
  // The date now spans 5 to 15. A caret at 6 is inside it and acts from 15, so the date goes and
  // the B beside it stays.
  EXPECT_EQ(text.backspaceRange(6), (TextRange{5, 15}));
}

}  // namespace
}  // namespace ky::ui
