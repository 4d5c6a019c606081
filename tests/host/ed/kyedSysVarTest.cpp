#include "host/ed/kyedSysVar.h"

#include <gtest/gtest.h>

#include <cmath>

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
  explicit KeepVar(const KyChar* name) : m_name(name) { kyedGetVar(name, &m_saved); }
  ~KeepVar() { kyedSetVar(m_name, &m_saved); }

 private:
  const KyChar* m_name;
  resbuf m_saved{};
};

TEST(kyedSysVarTest, VariablesAnswerInTheirOwnType) {
  struct Case {
    const KyChar* name;
    short type;
  };
  const Case cases[] = {
      {u"ERRNO", RTSHORT},  {u"FIELDDISPLAY", RTSHORT}, {u"LUNITS", RTSHORT}, {u"LUPREC", RTSHORT},
      {u"AUNITS", RTSHORT}, {u"AUPREC", RTSHORT},       {u"ANGBASE", RTREAL}, {u"angdir", RTSHORT},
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

TEST(kyedSysVarTest, SettingChecksTypeAndRangeAndChangesNothingOnRefusal) {
  KeepVar keepLuprec(u"LUPREC");
  KeepVar keepAngbase(u"ANGBASE");
  KeepVar keepErrno(u"ERRNO");
  struct Case {
    const KyChar* name;
    resbuf value;
    int result;
  };
  const Case cases[] = {
      {u"LUPREC", shortRb(6), RTNORM},       {u"LUPREC", longRb(3), RTNORM},
      {u"LUPREC", shortRb(9), RTERROR},      {u"LUPREC", shortRb(-1), RTERROR},
      {u"LUPREC", realRb(2.0), RTERROR},     {u"LUPREC", stringRb(u"2"), RTERROR},
      {u"ANGBASE", realRb(0.5), RTNORM},     {u"ANGBASE", shortRb(1), RTNORM},
      {u"ANGBASE", realRb(NAN), RTERROR},    {u"ANGBASE", stringRb(u"1"), RTERROR},
      {u"ERRNO", shortRb(7), RTNORM},        {u"ERRNO", longRb(40000), RTERROR},
      {u"FIELDDISPLAY", shortRb(0), RTNORM}, {u"FIELDDISPLAY", shortRb(2), RTERROR},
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

TEST(kyedSysVarTest, TextSettingParsesByTheVariablesKind) {
  KeepVar keepLunits(u"LUNITS");
  KeepVar keepAngbase(u"ANGBASE");
  EXPECT_EQ(ky::ed::setSysVarFromText(u"lunits", u"4"), "");
  EXPECT_EQ(ky::ed::sysVarValue(u"LUNITS"), ky::ed::VarValue(4L));
  EXPECT_EQ(ky::ed::setSysVarFromText(u"ANGBASE", u"0.25"), "");
  EXPECT_EQ(ky::ed::sysVarValue(u"ANGBASE"), ky::ed::VarValue(0.25));
  EXPECT_EQ(ky::ed::setSysVarFromText(u"LUNITS", u"4.5"), "LUNITS takes an integer from 1 to 5");
  EXPECT_EQ(ky::ed::setSysVarFromText(u"LUNITS", u"9"), "LUNITS takes an integer from 1 to 5");
  EXPECT_EQ(ky::ed::setSysVarFromText(u"LUNITS", u""), "LUNITS takes an integer from 1 to 5");
  EXPECT_EQ(ky::ed::setSysVarFromText(u"NOPE", u"1"), "unknown system variable NOPE");
  EXPECT_EQ(ky::ed::sysVarValue(u"LUNITS"), ky::ed::VarValue(4L));
}

}  // namespace
