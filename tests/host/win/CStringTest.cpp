/*
 * Covers formatting, caseless comparison, substrings, UTF-8 conversion, editing and resource
 * loading of CString. All but the last work on plain values; the resource test uses the window
 * fixture because LoadString needs a current resource module.
 */
#include <gtest/gtest.h>

#include "host/win/CString.h"
#include "tests/host/win/WinTestFixture.h"

namespace ky::win::test {
namespace {

// Passes its variable arguments on to FormatV, so the tests can write a format and its result on
// one line.
CString format(LPCTSTR pattern, ...) {
  va_list args;
  va_start(args, pattern);
  CString out;
  out.FormatV(pattern, args);
  va_end(args);
  return out;
}

TEST(CStringTest, FormatTakesWideStringsAndNumbers) {
  EXPECT_EQ(format(u"!%s@%d: %s", u"AttTab", 208, u"Erased object"), CString(u"!AttTab@208: Erased object"));
  EXPECT_EQ(format(u"%5d|%-4s|%03u|%x", -12, u"ab", 7u, 255u), CString(u"  -12|ab  |007|ff"));
  // The double nearest to 1.005 lies slightly below it, so two decimals give 1.00. In a wide
  // pattern %S takes a narrow string, here read as UTF-8.
  EXPECT_EQ(format(u"%.2f %c %% %S", 1.005, u'ß', "ü"), CString(u"1.00 ß % ü"));
  EXPECT_EQ(format(u"%s", static_cast<LPCTSTR>(nullptr)), CString(u"(null)"));
  EXPECT_EQ(format(u"%lld %.3s", 1234567890123LL, u"abcdef"), CString(u"1234567890123 abc"));
}

TEST(CStringTest, CompareNoCaseFoldsUnicode) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    int expected;
  };
  // Full case folding turns ß into ss, so strings of different length can compare equal.
  const Case cases[] = {{u"Tag", u"TAG", 0},     {u"straße", u"STRASSE", 0},
                        {u"Ärger", u"ärger", 0}, {u"a", u"B", -1},
                        {u"b", u"A", 1},         {u"", u"", 0}};
  for (const Case& c : cases)
    EXPECT_EQ(CString(c.a).CompareNoCase(c.b), c.expected) << toUtf8(c.a) << " vs " << toUtf8(c.b);
}

TEST(CStringTest, PiecesStayInsideTheString) {
  CString s(u"Title block");
  EXPECT_EQ(s.Left(5), CString(u"Title"));
  // Counts and starts beyond the ends are clamped: too large a count gives the whole string, a
  // negative one gives nothing.
  EXPECT_EQ(s.Left(99), s);
  EXPECT_EQ(s.Left(-1), CString());
  EXPECT_EQ(s.Mid(6), CString(u"block"));
  EXPECT_EQ(s.Mid(6, 2), CString(u"bl"));
  EXPECT_EQ(s.Mid(40), CString());
  EXPECT_EQ(s.Right(5), CString(u"block"));
  EXPECT_EQ(s.Right(50), s);
  EXPECT_EQ(s.Find(u"block"), 6);
  EXPECT_EQ(s.Find(u'l'), 3);
  // The l at index 3 lies before the start of 4, so the next one, in "block", is found at 7.
  EXPECT_EQ(s.Find(u'l', 4), 7);
  EXPECT_EQ(s.Find(u"x"), -1);
  EXPECT_EQ(s.Find(u'T', 99), -1);
  EXPECT_EQ(s.ReverseFind(u'l'), 7);
}

TEST(CStringTest, Utf8ConversionKeepsEveryCharacterAndMarksBrokenInput) {
  const char16_t* samples[] = {u"", u"plain", u"Größe Ø 12", u"日本語", u"\U0001F600 emoji"};
  for (const char16_t* sample : samples) EXPECT_EQ(fromUtf8(toUtf8(sample)), std::u16string(sample));
  // The literal is split because a b directly after \xff would be read as another hex digit. The
  // invalid byte becomes one U+FFFD and the text after it survives.
  EXPECT_EQ(fromUtf8("a\xff"
                     "b"),
            u"a\uFFFDb");
  // A surrogate without its partner has no UTF-8 form, so it becomes U+FFFD, which is EF BF BD in
  // UTF-8.
  EXPECT_EQ(toUtf8(u"a\xD800"
                   "b"),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(CString("Größe"), CString(u"Größe"));
}

TEST(CStringTest, EditingOperations) {
  CString s(u"  a-b-c  ");
  s.Trim();
  EXPECT_EQ(s, CString(u"a-b-c"));
  // Two matches are replaced, and the dashes just inserted are not searched again.
  EXPECT_EQ(s.Replace(u"-", u"--"), 2);
  EXPECT_EQ(s, CString(u"a--b--c"));
  // Removing the four dashes leaves "abc"; the insertion makes it "aXbc" and deleting index 0
  // leaves "Xbc".
  EXPECT_EQ(s.Remove(u'-'), 4);
  s.Insert(1, u"X");
  s.Delete(0);
  EXPECT_EQ(s, CString(u"Xbc"));
  EXPECT_EQ(s.MakeUpper(), CString(u"XBC"));
  CString buffer;
  LPTSTR raw = buffer.GetBuffer(8);
  raw[0] = u'o', raw[1] = u'k', raw[2] = 0;
  // ReleaseBuffer takes the new length from the terminating null, so the text must be terminated
  // before this call.
  buffer.ReleaseBuffer();
  EXPECT_EQ(buffer, CString(u"ok"));
}

class CStringResourceTest : public WinTest {};

TEST_F(CStringResourceTest, LoadStringReadsTheCurrentResourceModule) {
  CString s;
  EXPECT_TRUE(s.LoadString(kGreetingString));
  EXPECT_EQ(s, CString(u"Hello"));
  EXPECT_FALSE(s.LoadString(999));
  EXPECT_EQ(s, CString(u"Hello")) << "a missing string leaves the text alone";
  char16_t buffer[4];
  // A buffer of 4 has room for three characters and the null, so "Hello" is cut to "Hel".
  EXPECT_EQ(LoadString(m_resources, kGreetingString, buffer, 4), 3);
  EXPECT_EQ(std::u16string(buffer), u"Hel");
}

}  // namespace
}  // namespace ky::win::test
