/*
 * Checks the conversion of distances and angles to text and back under the drawing's unit
 * settings. Most rows run both ways: the value is formatted, compared with the text, parsed again
 * and compared with the value. A unit or precision of -1 makes the functions take the drawing's
 * current setting, which is why the tests set that first.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "tests/host/db/DrawingFixture.h"

namespace ky::db::test {
namespace {

// Angles are passed in radians; the tables multiply by this to stay readable in degrees.
constexpr double kDegree = std::numbers::pi / 180.0;

struct Row {
  int unit;
  double value;
  const char16_t* text;
};

// Lambdas without captures convert to this function pointer, which lets the tests fit kydbRToS,
// with its extra precision argument, to the same shape. The formatter's status is dropped here, so
// failures have to be checked by direct calls.
std::u16string format(int (*formatter)(double, int, KyChar*, std::size_t), double value, int unit) {
  KyChar buffer[64] = {};
  formatter(value, unit, buffer, 64);
  return buffer;
}

class UnitsTest : public DrawingTest {};

// Systems 3 and 4 split inches into feet: 30.125 is 2 times 12 plus 6 1/8. A zero foot part is
// still written, as in 0'-3".
const Row kDistances[] = {
    {1, 1234.5, u"1.2345E+03"}, {2, 2.5, u"2.5"},           {2, 1.0 / 3.0, u"0.33333333"},
    {2, -0.125, u"-0.125"},     {3, 14.5, u"1'-2.5\""},     {3, 12.0, u"1'-0\""},
    {4, 14.5, u"1'-2 1/2\""},   {4, 30.125, u"2'-6 1/8\""}, {4, 3.0, u"0'-3\""},
    {5, 2.75, u"2 3/4"},        {5, 0.5, u"1/2"},           {5, -4.0, u"-4"},
};

TEST_F(UnitsTest, DistancesBothWaysInEveryUnitSystem) {
  for (const Row& row : kDistances) {
    ASSERT_EQ(db().setLunits(row.unit), Qarn::eOk);
    EXPECT_EQ(format(kydbRToSHighPrecision, row.value, -1), row.text) << row.unit << " " << row.value;
    double back = 0.0;
    EXPECT_EQ(kydbDisToF(row.text, -1, &back), RTNORM) << toUtf8(row.text);
    // The text has at most eight decimals: 0.33333333 is about 3.3e-9 off one third, within this
    // tolerance.
    EXPECT_NEAR(back, row.value, 1e-8) << toUtf8(row.text);
  }
}

TEST_F(UnitsTest, DistanceInputForms) {
  struct Input {
    int unit;
    const char16_t* text;
    int result;
    double value;
  };
  // Foot marks are accepted in system 4 but refused in 2, and a zero denominator or an unknown
  // system is an error, not a value.
  const Input inputs[] = {
      {4, u"1'2\"", RTNORM, 14.0},   {4, u"14", RTNORM, 14.0},  {5, u"2-1/2", RTNORM, 2.5},
      {2, u" 3.5 ", RTNORM, 3.5},    {2, u"abc", RTERROR, 0.0}, {2, u"1.2.3", RTERROR, 0.0},
      {5, u"1/0", RTERROR, 0.0},     {2, u"", RTERROR, 0.0},    {2, u"1'", RTERROR, 0.0},
      {2, u"2\u00BD", RTERROR, 0.0}, {7, u"1", RTERROR, 0.0},
  };
  for (const Input& input : inputs) {
    double value = 0.0;
    EXPECT_EQ(kydbDisToF(input.text, input.unit, &value), input.result) << toUtf8(input.text);
    if (input.result == RTNORM) {
      EXPECT_NEAR(value, input.value, 1e-12) << toUtf8(input.text);
    }
  }
}

TEST_F(UnitsTest, CurrentPrecisionAndSmallBuffers) {
  db().setLuprec(4);
  EXPECT_EQ(format([](double v, int u, KyChar* b, std::size_t n) { return kydbRToS(v, u, -1, b, n); }, 2.5, 2),
            u"2.5000");
  EXPECT_EQ(format(kydbRToSHighPrecision, -1e-12, 4), u"0'-0\"") << "no sign on what rounds to zero";
  EXPECT_EQ(format(kydbRToSHighPrecision, -1e-12, 5), u"0");
  EXPECT_EQ(format([](double v, int u, KyChar* b, std::size_t n) { return kydbRToS(v, u, 4, b, n); }, -1e-9, 2),
            u"0.0000");
  // Filled with x so the test can tell an emptied buffer from an untouched one. "123.25" needs
  // seven characters with its terminator, so nothing partial may remain.
  KyChar small[3] = {u'x', u'x', u'x'};
  EXPECT_EQ(kydbRToSHighPrecision(123.25, 2, small, 3), RTERROR);
  EXPECT_EQ(small[0], 0);
}

// Bearings count from north or south towards east or west: 200 degrees lies 70 short of south at
// 270, on the west side.
const Row kAngles[] = {
    {0, 30 * kDegree, u"30"},
    {0, 1.0, u"57.29577951"},
    {0, -5 * kDegree, u"355"},
    {1, 30.5 * kDegree, u"30d30'0\""},
    {1, (30 + 15 / 60.0 + 10.5 / 3600.0) * kDegree, u"30d15'10.5\""},
    {2, 90 * kDegree, u"100g"},
    {3, 1.25, u"1.25r"},
    {4, 45 * kDegree, u"N 45d0'0\" E"},
    {4, 200 * kDegree, u"S 70d0'0\" W"},
    {4, 90 * kDegree, u"N"},
};

TEST_F(UnitsTest, AnglesBothWaysInEveryUnitSystem) {
  for (const Row& row : kAngles) {
    ASSERT_EQ(db().setAunits(row.unit), Qarn::eOk);
    EXPECT_EQ(format(kydbAngToSHighPrecision, row.value, -1), row.text) << row.unit << " " << row.value;
    double back = 0.0;
    EXPECT_EQ(kydbAngToF(row.text, -1, &back), RTNORM) << toUtf8(row.text);
    // Parsing returns angles within one turn, so -5 degrees comes back as 355 and has to be
    // compared in normalized form.
    EXPECT_NEAR(back, ky::db::normalizedAngle(row.value), 1e-8) << toUtf8(row.text);
  }
}

// With the base at north and angles running clockwise, an angle of 30 degrees reads directly as N
// 30 E, and 0 as N. Parsing must undo both settings.
TEST_F(UnitsTest, BearingsFollowAngleBaseAndDirection) {
  db().setAunits(KyDb::kSurveyors);
  db().setAngbase(90 * kDegree);
  db().setAngdir(true);
  EXPECT_EQ(format(kydbAngToSHighPrecision, 30 * kDegree, -1), u"N 30d0'0\" E");
  EXPECT_EQ(format(kydbAngToSHighPrecision, 0.0, -1), u"N");
  double back = 0.0;
  ASSERT_EQ(kydbAngToF(u"N 30d0'0\" E", -1, &back), RTNORM);
  EXPECT_NEAR(back, 30 * kDegree, 1e-12);
}

TEST_F(UnitsTest, AngleInputForms) {
  struct Input {
    const char16_t* text;
    int result;
    double degrees;
  };
  // A unit mark in the text wins over the current degrees: 100g is 90 degrees. Minutes without
  // their mark are refused.
  const Input inputs[] = {
      {u"85.1", RTNORM, 85.1},     {u"-5", RTNORM, 355.0}, {u"100g", RTNORM, 90.0},  {u"30d15'", RTNORM, 30.25},
      {u"45\u00B0", RTNORM, 45.0}, {u"x", RTERROR, 0.0},   {u"30d15", RTERROR, 0.0}, {u"-", RTERROR, 0.0},
  };
  db().setAunits(KyDb::kDegrees);
  for (const Input& input : inputs) {
    double value = 0.0;
    EXPECT_EQ(kydbAngToF(input.text, -1, &value), input.result) << toUtf8(input.text);
    if (input.result == RTNORM) {
      EXPECT_NEAR(value / kDegree, input.degrees, 1e-9) << toUtf8(input.text);
    }
  }
}

}  // namespace
}  // namespace ky::db::test
