/*
 * Checks formatV on printf-like patterns over UTF-16 text by comparing whole results, including
 * cut integers, negative widths, null strings and unknown conversions.
 */
#include <gtest/gtest.h>

#include <cstdarg>

#include "host/win/CString.h"

namespace ky::win::test {
namespace {

// The arguments are not checked against the pattern, so a test must pass the types its pattern
// names.
std::u16string format(const char16_t* pattern, ...) {
  va_list args;
  va_start(args, pattern);
  std::u16string result = formatV(pattern, args);
  va_end(args);
  return result;
}

TEST(StringFormatTest, ConvertsLikeCWithWideStrings) {
  EXPECT_EQ(format(u"!%s@%d: %s", u"AttTab", 208, u"Erased"), u"!AttTab@208: Erased");
  EXPECT_EQ(format(u"%5d|%-4d|%04x|%X", 42, 7, 255, 0xABCu), u"   42|7   |00ff|ABC");
  EXPECT_EQ(format(u"%ld %lld %I64d %zu", -5L, 1LL << 40, -(1LL << 40), std::size_t{7}),
            u"-5 1099511627776 -1099511627776 7");
  // The short sizes cut the value: 70000 - 65536 = 4464, and 300 - 256 = 44.
  EXPECT_EQ(format(u"%hd %hu %hhd %u", 70000, 70000u, 300, 4000000000u), u"4464 4464 44 4000000000");
  EXPECT_EQ(format(u"%.3f %g %e %a", 3.14159, 0.5, 1500.0, 1.0), u"3.142 0.5 1.500000e+03 0x1p+0");
  EXPECT_EQ(format(u"%*d|%.*s|%6s|%-6s|", 4, 9, 2, u"abcdef", u"ab", u"ab"), u"   9|ab|    ab|ab    |");
  // A negative width aligns left, and a negative precision counts as none, so "abc" stays whole.
  EXPECT_EQ(format(u"%*d|%*s|%.*s|", -4, 9, -3, u"ab", -1, u"abc"), u"9   |ab |abc|");
  EXPECT_EQ(format(u"%c%c %hs %S", u'\u00e9', u'x', "caf\xc3\xa9", "ok"), u"\u00e9x caf\u00e9 ok");
  EXPECT_EQ(format(u"100%% %s %S", static_cast<const char16_t*>(nullptr), static_cast<const char*>(nullptr)),
            u"100% (null) (null)");
}

TEST(StringFormatTest, UnknownConversionsAreCopiedAsWritten) {
  EXPECT_EQ(format(u"%q %Lf %"), u"%q %Lf %");
  // An unknown conversion uses up no argument, so %d still gets the 3.
  EXPECT_EQ(format(u"%y%d", 3), u"%y3");
  EXPECT_EQ(format(nullptr), u"");
}

}  // namespace
}  // namespace ky::win::test
