/*
 * Checks that system variables read, write and refuse alike through the resbuf calls kyedGetVar
 * and kyedSetVar and through typed text in setSysVarFromText, with sysVarValue as the way to look
 * at the stored result. The unit variables live in the working drawing, so the fixture installs a
 * database before a test body runs and withdraws it afterwards. Without a working drawing those
 * variables answer with an error, while ERRNO still answers.
 */
#include "host/ed/kyedSysVar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbHostApplicationServices.h"
#include "host/db/Units.h"
#include "host/ed/SystemVariables.h"

namespace {

resbuf shortRb(short value) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = value;
  return rb;
}

resbuf longRb(std::int32_t value) {
  resbuf rb{};
  rb.restype = RTLONG;
  rb.resval.rlong = value;
  return rb;
}

resbuf realRb(double value) {
  resbuf rb{};
  rb.restype = RTREAL;
  rb.resval.rreal = value;
  return rb;
}

resbuf stringRb(const KyChar* value) {
  resbuf rb{};
  rb.restype = RTSTR;
  rb.resval.rstring = const_cast<KyChar*>(value);
  return rb;
}

// Restores a variable's value when the test ends, so that tests do not see each other's settings.
class KeepVar {
 public:
  // The body runs after m_saved has been zeroed by its initializer, so the read fills an empty
  // resbuf. The name is kept as a pointer and used again in the destructor, so it must outlive the
  // object, as a literal does.
  explicit KeepVar(const KyChar* name) : m_name(name) { kyedGetVar(name, &m_saved); }
  ~KeepVar() { kyedSetVar(m_name, &m_saved); }

 private:
  const KyChar* m_name;
  resbuf m_saved{};
};

// The unit variables are the working drawing's; each test has a fresh one.
class kyedSysVarTest : public testing::Test {
 protected:
  void SetUp() override { kydbHostApplicationServices()->setWorkingDatabase(&m_database); }
  // The pointer is withdrawn before the fixture and its m_database are destroyed, so the services
  // do not keep the address of a dead drawing.
  void TearDown() override { kydbHostApplicationServices()->setWorkingDatabase(nullptr); }
  KyDbDatabase m_database;
};

TEST_F(kyedSysVarTest, VariablesAnswerInTheirOwnType) {
  struct Case {
    const KyChar* name;
    short type;
  };
  // ANGBASE is the one real among these. The lower-case angdir shows that a name is found whatever
  // its case.
  const Case cases[] = {
      {u"ERRNO", RTSHORT},  {u"FIELDDISPLAY", RTSHORT}, {u"LUNITS", RTSHORT},
      {u"LUPREC", RTSHORT}, {u"AUNITS", RTSHORT},       {u"AUPREC", RTSHORT},
      {u"ANGBASE", RTREAL}, {u"angdir", RTSHORT},       {u"DISPLAYLANGUAGE", RTSHORT},
  };
  for (const Case& c : cases) {
    resbuf rb{};
    EXPECT_EQ(kyedGetVar(c.name, &rb), RTNORM);
    EXPECT_EQ(rb.restype, c.type);
    EXPECT_EQ(rb.rbnext, nullptr);
  }
  resbuf rb{};
  EXPECT_EQ(kyedGetVar(u"NOSUCHVAR", &rb), RTERROR);
  EXPECT_EQ(kyedGetVar(nullptr, &rb), RTERROR);
}

TEST_F(kyedSysVarTest, SettingChecksTypeAndRangeAndChangesNothingOnRefusal) {
  // These three are put back by hand because a fresh m_database resets just the unit variables.
  KeepVar keepErrno(u"ERRNO");
  KeepVar keepFieldDisplay(u"FIELDDISPLAY");
  KeepVar keepLanguage(u"DISPLAYLANGUAGE");
  struct Case {
    const KyChar* name;
    resbuf value;
    int result;
  };
  // The rows run in order on the same variables, so the last accepted row for each decides what
  // the checks after the loop find: ANGBASE goes from 0.5 to 1.0, and ERRNO stays 7 because 40000,
  // which does not fit a 16-bit short, is refused. A long is accepted for a short variable when
  // its value fits, as 3 is for LUPREC.
  const Case cases[] = {
      {u"LUPREC", shortRb(6), RTNORM},          {u"LUPREC", longRb(3), RTNORM},
      {u"LUPREC", shortRb(9), RTERROR},         {u"LUPREC", shortRb(-1), RTERROR},
      {u"LUPREC", realRb(2.0), RTERROR},        {u"LUPREC", stringRb(u"2"), RTERROR},
      {u"ANGBASE", realRb(0.5), RTNORM},        {u"ANGBASE", shortRb(1), RTNORM},
      {u"ANGBASE", realRb(NAN), RTERROR},       {u"ANGBASE", stringRb(u"1"), RTERROR},
      {u"ERRNO", shortRb(7), RTNORM},           {u"ERRNO", longRb(40000), RTERROR},
      {u"FIELDDISPLAY", shortRb(0), RTNORM},    {u"FIELDDISPLAY", shortRb(2), RTERROR},
      {u"DISPLAYLANGUAGE", shortRb(1), RTNORM}, {u"DISPLAYLANGUAGE", shortRb(2), RTERROR},
      {u"NOSUCHVAR", shortRb(1), RTERROR},
  };
  for (const Case& c : cases) {
    std::optional<ky::ed::VarValue> before = ky::ed::sysVarValue(c.name);
    EXPECT_EQ(kyedSetVar(c.name, &c.value), c.result);
    if (c.result != RTNORM) {
      EXPECT_EQ(ky::ed::sysVarValue(c.name), before);
    }
  }
  resbuf rb{};
  ASSERT_EQ(kyedGetVar(u"ANGBASE", &rb), RTNORM);
  EXPECT_DOUBLE_EQ(rb.resval.rreal, 1.0) << "a short set on a real variable becomes a real";
  ASSERT_EQ(kyedGetVar(u"errno", &rb), RTNORM);
  EXPECT_EQ(rb.resval.rint, 7);
}

// An empty answer means the text was accepted. An integer variable takes any number text with a
// whole value, so "3.0" stores 3 and "4e0" stores 4, while "4.5", "nan", "9" and empty text get
// the same range message.
TEST_F(kyedSysVarTest, TextSettingParsesByTheVariablesKind) {
  EXPECT_EQ(ky::ed::setSysVarFromText(u"lunits", u"4"), "");
  EXPECT_EQ(ky::ed::sysVarValue(u"LUNITS"), ky::ed::VarValue(4L));
  EXPECT_EQ(ky::ed::setSysVarFromText(u"ANGBASE", u"0.25"), "");
  EXPECT_EQ(ky::ed::sysVarValue(u"ANGBASE"), ky::ed::VarValue(0.25));
  EXPECT_EQ(ky::ed::setSysVarFromText(u"LUNITS", u"3.0"), "");
  EXPECT_EQ(ky::ed::sysVarValue(u"LUNITS"), ky::ed::VarValue(3L));
  EXPECT_EQ(ky::ed::setSysVarFromText(u"LUNITS", u"4e0"), "");
  EXPECT_EQ(ky::ed::sysVarValue(u"LUNITS"), ky::ed::VarValue(4L));
  EXPECT_EQ(ky::ed::setSysVarFromText(u"LUNITS", u"4.5"), "LUNITS takes an integer from 1 to 5");
  EXPECT_EQ(ky::ed::setSysVarFromText(u"LUNITS", u"nan"), "LUNITS takes an integer from 1 to 5");
  EXPECT_EQ(ky::ed::setSysVarFromText(u"LUNITS", u"9"), "LUNITS takes an integer from 1 to 5");
  EXPECT_EQ(ky::ed::setSysVarFromText(u"LUNITS", u""), "LUNITS takes an integer from 1 to 5");
  EXPECT_EQ(ky::ed::setSysVarFromText(u"NOPE", u"1"), "unknown system variable NOPE");
  // Still the 4 from "4e0": none of the refused texts after it changed the variable.
  EXPECT_EQ(ky::ed::sysVarValue(u"LUNITS"), ky::ed::VarValue(4L));
}

TEST_F(kyedSysVarTest, UnitVariablesAreTheDrawingsOwn) {
  resbuf precision{};
  precision.restype = RTSHORT;
  precision.resval.rint = 2;
  ASSERT_EQ(kyedSetVar(u"LUPREC", &precision), RTNORM);
  EXPECT_EQ(m_database.luprec(), 2);
  KyChar text[64];
  // The two -1 arguments ask for the drawing's own units and precision, so LUPREC 2 turns 1.23456
  // into 1.23.
  ASSERT_EQ(kydbRToS(1.23456, -1, -1, text, 64), RTNORM);
  EXPECT_EQ(std::u16string(text), u"1.23") << "the conversions read what the variable set";

  // The opposite direction: a value set on the database is seen through the variable.
  ASSERT_EQ(m_database.setAunits(3), Qarn::eOk);
  resbuf units{};
  ASSERT_EQ(kyedGetVar(u"AUNITS", &units), RTNORM);
  EXPECT_EQ(units.resval.rint, 3);

  kydbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_EQ(kyedGetVar(u"LUNITS", &units), RTERROR);
  EXPECT_EQ(kyedSetVar(u"LUPREC", &precision), RTERROR);
  EXPECT_EQ(ky::ed::setSysVarFromText(u"LUPREC", u"3"), "no drawing is open");
  EXPECT_EQ(kyedGetVar(u"ERRNO", &units), RTNORM) << "the editor's own variables need no drawing";
}

}  // namespace
