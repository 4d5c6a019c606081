#include "host/db/KyString.h"

#include <gtest/gtest.h>

namespace ky {
namespace {

// ASCII takes a path of its own through each conversion; the table mixes it with what goes
// through the converter, so that both give the same answers.
TEST(KyStringTest, ConversionsRoundTripAsciiAndTheRest) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"", u""},
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"Layer 0", u"Layer 0"},
      {"Caf\xc3\xa9", u"Caf\u00e9"},
      {"\xe5\x9b\xb3\xe9\x9d\xa2", u"\u56f3\u9762"},
      {"\xf0\x9f\x98\x80", u"\U0001F600"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toUtf16(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(toUtf8(c.utf16), c.utf8) << c.utf8;
  }
  EXPECT_EQ(toUtf16("a\xff"), u"a\uFFFD") << "a byte that is no UTF-8 becomes the replacement character";
}

TEST(KyStringTest, CaseIsFoldedAsTheTablesCompareNames) {
  struct Case {
    std::u16string a;
    std::u16string b;
    bool same;
  };
  const Case cases[] = {
      {u"Walls", u"WALLS", true}, {u"Walls", u"Wall", false},           {u"a_1", u"A_1", true},
      {u"[", u"{", false},        {u"\u00c9tage", u"\u00e9TAGE", true}, {u"Stra\u00dfe", u"STRASSE", true},
      {u"\u212a", u"k", true},    {u"\u0416", u"\u0436", true},         {u"I", u"\u0131", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(equalsNoCase(c.a, c.b), c.same) << toUtf8(c.a) << " / " << toUtf8(c.b);
    EXPECT_EQ(foldCase(c.a) == foldCase(c.b), c.same) << toUtf8(c.a) << " / " << toUtf8(c.b);
  }
}

}  // namespace
}  // namespace ky
