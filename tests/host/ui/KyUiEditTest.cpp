/*
 * Checks which texts the numeric and the angle edit accept, depending on the drawing's units, the
 * style mask and the range. One table drives both controls; each case sets all three, puts in the
 * text and calls Validate.
 */
#include "host/ui/KyUiEdit.h"

#include <gtest/gtest.h>

#include <numbers>

#include "tests/host/ui/UiTestSupport.h"

namespace ky::ui {
namespace {

TEST(KyUiEdit, ValidateTakesNumbersInTheCurrentUnitsWithinTheLimits) {
  // Declared first so that it outlives the dialogs; the loop sets the units on it.
  test::WorkingDatabase drawing;
  test::DialogWith<CKyUiNumericEdit, 1022> distanceDialog;
  test::DialogWith<CKyUiAngleEdit, 1024> angleDialog;
  test::Modeless distanceWindow(distanceDialog);
  test::Modeless angleWindow(angleDialog);
  ASSERT_TRUE(distanceWindow.created() && angleWindow.created());
  enum class Range { None, WidthFactor, RightAngle };
  struct Case {
    bool angle;
    DWORD mask;
    Range range;
    int units;  // LUNITS for distances, AUNITS for angles
    const char16_t* text;
    bool accepted;
  };
  // The text "-1" is refused even with Range::None, so that refusal does not come from the range.
  const Case cases[] = {
      {false, 0x640, Range::None, 2, u"2.5", true},           {false, 0x640, Range::None, 2, u"0", true},
      {false, 0x640, Range::None, 2, u"-1", false},           {false, 0x640, Range::None, 2, u"", false},
      {false, 0x640, Range::None, 2, u"2,5x", false},         {false, 0xE40, Range::WidthFactor, 2, u"1", true},
      {false, 0xE40, Range::WidthFactor, 2, u"100", true},    {false, 0xE40, Range::WidthFactor, 2, u"0.01", true},
      {false, 0xE40, Range::WidthFactor, 2, u"0.001", false}, {false, 0xE40, Range::WidthFactor, 2, u"100.5", false},
      {false, 0xE40, Range::WidthFactor, 2, u"0", false},     {false, 0x640, Range::None, 4, u"1'6\"", true},
      {false, 0x640, Range::None, 4, u"1'x", false},          {true, 0x240, Range::None, 0, u"45", true},
      {true, 0x240, Range::None, 0, u"north", false},         {true, 0x240, Range::None, 0, u"", false},
      {true, 0x240, Range::None, 1, u"45d30'", true},         {true, 0x240, Range::RightAngle, 0, u"80", true},
      {true, 0x240, Range::RightAngle, 0, u"100", false},
  };
  for (const Case& c : cases) {
    CKyUiEdit& edit = c.angle ? static_cast<CKyUiEdit&>(angleDialog.control) : distanceDialog.control;
    if (c.angle)
      drawing.database().setAunits(c.units);
    else
      drawing.database().setLunits(c.units);
    edit.SetStyleMask(c.mask);
    switch (c.range) {
      case Range::None:
        // The controls are reused from case to case, so limits left by an earlier one must be
        // opened wide again.
        edit.SetRange(-1e300, 1e300);
        break;
      case Range::WidthFactor:
        // Both ends belong to the range: 0.01 and 100 pass, 0.001 and 100.5 do not.
        edit.SetRange(0.01, 100);
        break;
      case Range::RightAngle:
        // The limits are in radians whatever the units of the text: 80 degrees is about 1.40 and
        // passes, 100 degrees is about 1.75 and exceeds 1.57.
        edit.SetRange(0, std::numbers::pi / 2);
        break;
    }
    edit.SetWindowText(c.text);
    EXPECT_EQ(edit.Validate() != FALSE, c.accepted)
        << (c.angle ? "angle \"" : "distance \"") << win::toUtf8(c.text) << "\" in units " << c.units;
  }
}

}  // namespace
}  // namespace ky::ui
