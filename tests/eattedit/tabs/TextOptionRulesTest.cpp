/*
 * Checks the rules behind the text options without opening a dialog: which justification a list
 * index stands for, which edits a choice leaves enabled, and which angles and typed numbers are
 * accepted. A justification passes through two numberings, the index in the list shown and the row
 * in the shared table, and JustificationRow leads from the first to the second. The rule functions
 * take rows, so a multi-line index has to be converted before it reaches them.
 */
#include "eattedit/tabs/TextOptionRules.h"

#include <gtest/gtest.h>

#include <numbers>
#include <optional>
#include <set>
#include <utility>

#include "eattedit/tabs/TextOptionNumbers.h"
#include "host/ui/EditCheck.h"
#include "tests/eattedit/records/RecordsTestDrawing.h"

namespace {

// ObliqueAngleAllowed takes radians, while the cases are easier to read in degrees.
double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Each justification the host can hold has exactly one row, and the multi-line list is the tail
// of the table, so that the offset turns its indexes into rows.
TEST(JustificationTableTest, EveryModePairAndAttachmentHasOneRow) {
  std::set<std::pair<int, int>> modes;
  std::set<int> attachments;
  for (int row = 0; row < kJustificationRowCount; ++row) {
    const JustificationEntry& entry = kJustificationTable[row];
    // Inserting a duplicate into a set reports false, so a repeated mode pair fails at the row
    // that repeats it.
    EXPECT_TRUE(modes.insert({entry.horzMode, entry.vertMode}).second) << "row " << row;
    // The offset is 6, so rows 0 to 5 are for single-line text only and rows 6 to 14 also form the
    // multi-line list.
    EXPECT_EQ(entry.forMText, row >= kMTextRowOffset) << "row " << row;
    if (entry.forMText) {
      EXPECT_TRUE(attachments.insert(entry.attachment).second) << "row " << row;
    }
  }
  EXPECT_EQ(kJustificationRowCount, 15);
  EXPECT_EQ(attachments, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// The expected index counts within the given list. It is a table row only for the single-line
// list, which starts at row 0.
struct RecordCase {
  JustificationList list;
  int horzMode;
  int vertMode;
  int attachment;
  int index;
};

TEST(JustificationTableTest, ARecordSelectsTheRowOfItsJustification) {
  // Single-line lookups go by the mode pair and ignore the attachment; multi-line ones do the
  // reverse, with index = attachment - 1, so 5 gives 4. What matches nothing falls back to index
  // 0, as the modes 4,3 and the attachments 0 and 10 do.
  const RecordCase cases[] = {
      {JustificationList::SingleLine, 4, 0, 1, 4},  {JustificationList::SingleLine, 0, 3, 1, 6},
      {JustificationList::SingleLine, 2, 1, 9, 14}, {JustificationList::SingleLine, 3, 0, 5, 1},
      {JustificationList::SingleLine, 4, 3, 1, 0},  {JustificationList::MultiLine, 0, 0, 5, 4},
      {JustificationList::MultiLine, 1, 2, 1, 0},   {JustificationList::MultiLine, 0, 0, 9, 8},
      {JustificationList::MultiLine, 0, 0, 0, 0},   {JustificationList::MultiLine, 0, 0, 10, 0},
  };
  for (const RecordCase& c : cases) {
    EXPECT_EQ(RecordJustificationIndex(c.list, c.horzMode, c.vertMode, c.attachment), c.index)
        << "modes " << c.horzMode << "," << c.vertMode << " attachment " << c.attachment;
  }
}

TEST(JustificationTableTest, ListIndexesTurnIntoRowsWithinTheList) {
  EXPECT_EQ(JustificationListSize(JustificationList::SingleLine), 15);
  EXPECT_EQ(JustificationListSize(JustificationList::MultiLine), 9);
  EXPECT_EQ(JustificationRow(JustificationList::SingleLine, 6), 6);
  EXPECT_EQ(JustificationRow(JustificationList::MultiLine, 0), 6);
  EXPECT_EQ(JustificationRow(JustificationList::MultiLine, 8), 14);
  // The index is checked before the offset is added: -1 + 6 would otherwise give row 5, a valid
  // row of the wrong list, and 9 + 6 would give 15, past the end of the table.
  for (int index : {-1, 9}) EXPECT_EQ(JustificationRow(JustificationList::MultiLine, index), -1);
  for (int index : {-1, 15}) EXPECT_EQ(JustificationRow(JustificationList::SingleLine, index), -1);
}

// A vertical style takes only left, aligned, center, middle and right, so nothing of the
// multi-line list; a horizontal one takes every row.
TEST(JustificationTableTest, AVerticalStyleRefusesTheRowsItCannotStack) {
  const std::set<int> verticalRows = {0, 1, 3, 4, 5};
  for (int row = 0; row < kJustificationRowCount; ++row) {
    EXPECT_EQ(JustificationAllowed(TextStyleDirection::Vertical, row), verticalRows.count(row) == 1) << "row " << row;
    EXPECT_TRUE(JustificationAllowed(TextStyleDirection::Horizontal, row)) << "row " << row;
  }
  // Multi-line rows start at 6, above the highest row a vertical style takes, so the whole list is
  // refused.
  for (int index = 0; index < JustificationListSize(JustificationList::MultiLine); ++index) {
    EXPECT_FALSE(
        JustificationAllowed(TextStyleDirection::Vertical, JustificationRow(JustificationList::MultiLine, index)));
  }
  // Rows outside the table are refused even for the direction that takes every real row, which
  // covers the -1 that JustificationRow gives for a bad index.
  for (int row : {-1, 15}) EXPECT_FALSE(JustificationAllowed(TextStyleDirection::Horizontal, row)) << "row " << row;
}

TEST(JustificationTableTest, AlignedAndFitTakeTheHeightAndRotationFromTheirPoints) {
  // Starts at -1, so having no row selected is covered too: it disables neither edit by itself. A
  // style with a fixed height disables the height on every row, whatever the justification.
  for (int row = -1; row < kJustificationRowCount; ++row) {
    EXPECT_EQ(HeightEnabledByRow(row), row != kAlignedRow) << "row " << row;
    EXPECT_EQ(RotationEnabledByRow(row), row != kAlignedRow && row != kFitRow) << "row " << row;
    EXPECT_EQ(HeightEnabled(StyleHeight::Free, row), row != kAlignedRow) << "row " << row;
    EXPECT_FALSE(HeightEnabled(StyleHeight::Fixed, row)) << "row " << row;
  }
}

TEST(ObliqueRuleTest, AnglesBetween85And275DegreesAreRefused) {
  // The cases lie 0.1° to either side of the limits, so rounding in the conversion to radians
  // cannot decide them.
  const std::pair<double, bool> cases[] = {{84.9, true},  {85.1, false}, {180.0, false}, {274.9, false},
                                           {275.1, true}, {0.0, true},   {359.9, true}};
  for (auto [degrees, allowed] : cases) EXPECT_EQ(ObliqueAngleAllowed(Radians(degrees)), allowed) << degrees << "°";
}

// Typed angles are read in the drawing's units (degrees here) and brought into [0, 360°), so a
// negative slant counts from 360°.
TEST(ObliqueRuleTest, TypedAnglesAreJudgedAsTheHostReadsThem) {
  // Declared first and kept for the whole test, because the typed angles are read in the units of
  // this drawing.
  RecordsTestDrawing drawing;
  // -84.9 becomes 275.1 and is allowed, while -85.1 becomes 274.9 and falls inside the refused
  // span.
  const std::pair<const char16_t*, bool> cases[] = {{u"84.9", true},   {u"85.1", false}, {u"-84.9", true},
                                                    {u"-85.1", false}, {u"275.1", true}, {u"0", true}};
  for (auto [text, allowed] : cases) {
    EXPECT_EQ(ObliqueAngleAllowed(ReadAngleText(text)), allowed) << ky::win::toUtf8(text);
  }
}

struct EditCase {
  const char16_t* text;
  ky::ui::EditVerdict verdict;
};

// An absent range means that only the mask and the kind of value limit the text. The case number
// in the message identifies the failing entry.
void ExpectVerdicts(DWORD mask, std::optional<ky::ui::EditRange> range, ky::ui::EditValueKind kind,
                    std::initializer_list<EditCase> cases) {
  int index = 0;
  for (const EditCase& c : cases) {
    EXPECT_EQ(ky::ui::checkEditText(c.text, kind, mask, range), c.verdict) << "mask " << mask << " case " << index;
    ++index;
  }
}

TEST(EditLimitsTest, EachEditRefusesWhatItsMaskAndRangeExclude) {
  using ky::ui::EditValueKind;
  using enum ky::ui::EditVerdict;
  // Both ends of the range are accepted. Zero and negative numbers also lie below it, yet they get
  // their own verdicts instead of OutOfRange.
  const ky::ui::EditRange scale{kScaleEditLow, kScaleEditHigh};
  for (DWORD mask : {kWidthFactorEditMask, kBoundaryWidthEditMask}) {
    ExpectVerdicts(mask, scale, EditValueKind::Distance,
                   {{u"0.01", Accepted},
                    {u"100", Accepted},
                    {u"1", Accepted},
                    {u"0.009", OutOfRange},
                    {u"100.01", OutOfRange},
                    {u"0", Zero},
                    {u"-2", Negative},
                    {u"", Empty},
                    {u"wide", NotANumber}});
  }
  // Unlike the scale edits, the height takes zero and has no upper limit here, but still refuses
  // negative numbers.
  ExpectVerdicts(kHeightEditMask, std::nullopt, EditValueKind::Distance,
                 {{u"0", Accepted}, {u"250", Accepted}, {u"-1", Negative}, {u"", Empty}, {u"high", NotANumber}});
  // Angles may be negative or exceed a full turn. The oblique limits are a separate rule, so this
  // check accepts text that ObliqueAngleAllowed may still refuse.
  for (DWORD mask : {kRotationEditMask, kObliqueEditMask}) {
    ExpectVerdicts(mask, std::nullopt, EditValueKind::Angle,
                   {{u"-30", Accepted}, {u"400", Accepted}, {u"", Empty}, {u"steep", NotANumber}});
  }
}

}  // namespace
