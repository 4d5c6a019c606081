#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/db/KyDbText.h"
#include "host/db/TextMetrics.h"

namespace {

// "ABCD" at height 2: 4.8 wide, so the start sits this far before the justification point.
struct Case {
  KyDb::TextHorzMode horizontal;
  KyDb::TextVertMode vertical;
  double positionX;
  double positionY;
};

// With the point at (10, 0), centring subtracts half of 4.8 (7.6) and right alignment all of it
// (5.2). Top drops the baseline by the height, 2.0.
const Case kCases[] = {
    {KyDb::kTextCenter, KyDb::kTextBase, 7.6, 0.0}, {KyDb::kTextRight, KyDb::kTextBase, 5.2, 0.0},
    {KyDb::kTextLeft, KyDb::kTextTop, 10.0, -2.0},  {KyDb::kTextCenter, KyDb::kTextVertMid, 7.6, -1.0},
    {KyDb::kTextMid, KyDb::kTextBase, 7.6, -0.8},   {KyDb::kTextRight, KyDb::kTextBottom, 5.2, 0.4},
};

TEST(TextAlignment, PositionFollowsTheJustificationPoint) {
  for (const Case& c : kCases) {
    KyDbText text;
    text.setTextString(u"ABCD");
    text.setHeight(2.0);
    text.setHorizontalMode(c.horizontal);
    text.setVerticalMode(c.vertical);
    text.setAlignmentPoint({10.0, 0.0, 0.0});
    ASSERT_EQ(text.adjustAlignment(), Qarn::eOk);
    EXPECT_NEAR(text.position().x, c.positionX, 1e-9) << c.horizontal << "/" << c.vertical;
    EXPECT_NEAR(text.position().y, c.positionY, 1e-9) << c.horizontal << "/" << c.vertical;
  }
}

TEST(TextAlignment, AlignedAndFitTextSpanTheirTwoPoints) {
  KyDbText text;
  text.setTextString(u"ABCD");
  text.setHeight(2.0);
  text.setHorizontalMode(KyDb::kTextAlign);
  text.setPosition({0.0, 0.0, 0.0});
  text.setAlignmentPoint({0.0, 9.6, 0.0});
  // The points lie 9.6 apart and the text is 4.8 wide at height 2, so the height doubles to 4.0.
  ASSERT_EQ(text.adjustAlignment(), Qarn::eOk);
  EXPECT_NEAR(text.height(), 4.0, 1e-9);
  EXPECT_NEAR(text.rotation(), 1.5707963267948966, 1e-12);
  text.setHorizontalMode(KyDb::kTextFit);
  text.setAlignmentPoint({0.0, 4.8, 0.0});
  text.adjustAlignment();
  // At height 4 the natural width is 9.6; fitting it into 4.8 keeps the height and halves the
  // width factor.
  EXPECT_NEAR(text.widthFactor(), 0.5, 1e-9);
  ky::db::TextBox box = ky::db::textBox(text);
  EXPECT_NEAR(box.upperRight.x, 4.8, 1e-9);
}

TEST(TextSetters, RefuseValuesOutOfRange) {
  KyDbText text;
  EXPECT_EQ(text.setHeight(0.0), Qarn::eInvalidInput);
  EXPECT_EQ(text.setWidthFactor(-1.0), Qarn::eInvalidInput);
  EXPECT_EQ(text.setHorizontalMode(static_cast<KyDb::TextHorzMode>(9)), Qarn::eInvalidInput);
  EXPECT_EQ(text.setRotation(0.5), Qarn::eOk);
  double infinity = std::numeric_limits<double>::infinity();
  EXPECT_EQ(text.setPosition({infinity, 0.0, 0.0}), Qarn::eInvalidInput);
  EXPECT_EQ(text.setAlignmentPoint({0.0, std::nan(""), 0.0}), Qarn::eInvalidInput);
}

// A text whose extent overflows keeps its points, so that it can still be drawn and saved.
TEST(TextAlignment, OverflowingTextKeepsItsPlace) {
  KyDbText text;
  text.setTextString(u"Site plan");
  text.setHeight(1e308);
  text.setPosition({5.0, 45.0, 0.0});
  text.setHorizontalMode(KyDb::kTextMid);
  text.setAlignmentPoint({5.0, 45.0, 0.0});
  EXPECT_EQ(text.adjustAlignment(), Qarn::eInvalidInput);
  EXPECT_EQ(text.position(), (KyGePoint3d{5.0, 45.0, 0.0}));
  text.setHorizontalMode(KyDb::kTextAlign);
  text.setAlignmentPoint({20.0, 45.0, 0.0});
  text.adjustAlignment();
  EXPECT_EQ(text.height(), 1e308);
}

// The normal, thickness, oblique angle and width factor are held apart from the text once one is
// changed: a copy (as a transaction's saved state) keeps them, and changing one side leaves the
// other as it was, the exact value kept (-0 included).
TEST(TextSetters, ShapeValuesStayWithTheirTextAndItsCopies) {
  KyDbText text;
  EXPECT_EQ(text.normal(), KyGeVector3d::kZAxis);
  EXPECT_EQ(text.widthFactor(), 1.0);
  KyDbText defaults(text);
  ASSERT_EQ(text.setOblique(0.25), Qarn::eOk);
  ASSERT_EQ(text.setThickness(-0.0), Qarn::eOk);
  ASSERT_EQ(text.setNormal({0.0, 1.0, 0.0}), Qarn::eOk);
  KyDbText copy(text);
  ASSERT_EQ(text.setWidthFactor(0.75), Qarn::eOk);
  EXPECT_EQ(defaults.oblique(), 0.0);
  EXPECT_EQ(copy.oblique(), 0.25);
  EXPECT_TRUE(std::signbit(copy.thickness()));
  EXPECT_EQ(copy.normal(), (KyGeVector3d{0.0, 1.0, 0.0}));
  EXPECT_EQ(copy.widthFactor(), 1.0);
  copy = defaults;
  EXPECT_EQ(copy.oblique(), 0.0);
  EXPECT_EQ(text.widthFactor(), 0.75);
  EXPECT_EQ(text.oblique(), 0.25);
}

// Moving either point leaves the other where it was, to the bit (-0 included), in the text and
// in its copies, whether or not the two were the same point.
TEST(TextSetters, EachPointStaysWhereItWasWhenTheOtherMoves) {
  KyDbText text;
  ASSERT_EQ(text.setPosition({1.0, 2.0, 0.0}), Qarn::eOk);
  EXPECT_EQ(text.alignmentPoint(), (KyGePoint3d{})) << "a new text's alignment point is the origin";
  ASSERT_EQ(text.setAlignmentPoint({1.0, 2.0, 0.0}), Qarn::eOk);
  ASSERT_EQ(text.setPosition({5.0, 6.0, 0.0}), Qarn::eOk);
  EXPECT_EQ(text.alignmentPoint(), (KyGePoint3d{1.0, 2.0, 0.0}));
  KyDbText copy(text);
  ASSERT_EQ(text.setAlignmentPoint({5.0, 6.0, 0.0}), Qarn::eOk);
  EXPECT_EQ(copy.alignmentPoint(), (KyGePoint3d{1.0, 2.0, 0.0}));
  EXPECT_EQ(copy.position(), (KyGePoint3d{5.0, 6.0, 0.0}));
  ASSERT_EQ(text.setPosition({-0.0, 0.0, 0.0}), Qarn::eOk);
  EXPECT_EQ(text.alignmentPoint(), (KyGePoint3d{5.0, 6.0, 0.0}));
  ASSERT_EQ(text.setAlignmentPoint({0.0, 0.0, 0.0}), Qarn::eOk);
  EXPECT_TRUE(std::signbit(text.position().x));
  EXPECT_FALSE(std::signbit(text.alignmentPoint().x));
  copy = text;
  EXPECT_TRUE(std::signbit(copy.position().x));
  EXPECT_FALSE(std::signbit(copy.alignmentPoint().x));
}

}  // namespace
