/*
 * Checks printf-style formatting of UTF-16 patterns through a small variadic wrapper that passes
 * its arguments on to formatPrintfV.
 */
#include "host/rx/PrintfFormat.h"

#include <gtest/gtest.h>

namespace {

std::u16string format(const char16_t* pattern, ...) {
  va_list args;
  va_start(args, pattern);
  std::u16string result = ky::rx::formatPrintfV(pattern, args);
  va_end(args);
  return result;
}

TEST(PrintfFormatTest, ConvertsLikeCWithWideStrings) {
  EXPECT_EQ(format(u"!%s@%d: %s", u"AttTab", 208, u"Erased"), u"!AttTab@208: Erased");
  EXPECT_EQ(format(u"%5d|%-4d|%04x|%X", 42, 7, 255, 0xABCu), u"   42|7   |00ff|ABC");
  // %hd keeps the low 16 bits: 70000 - 65536 = 4464.
  EXPECT_EQ(format(u"%ld %lld %hd %u", -5L, 1LL << 40, 70000, 4000000000u), u"-5 1099511627776 4464 4000000000");
  EXPECT_EQ(format(u"%.3f %g %e", 3.14159, 0.5, 1500.0), u"3.142 0.5 1.500000e+03");
  // The stars take their numbers from the arguments: width 4 for 9, and a precision of 2 that cuts
  // abcdef to ab.
  EXPECT_EQ(format(u"%*d|%.*s|%6s|%-6s|", 4, 9, 2, u"abcdef", u"ab", u"ab"), u"   9|ab|    ab|ab    |");
  // %hs and %S take narrow strings; the two UTF-8 bytes c3 a9 become one character.
  EXPECT_EQ(format(u"%c%c %hs %S", u'\u00e9', u'x', "caf\xc3\xa9", "ok"), u"\u00e9x caf\u00e9 ok");
  EXPECT_EQ(format(u"100%% %s", static_cast<const char16_t*>(nullptr)), u"100% (null)");
}

TEST(PrintfFormatTest, UnknownConversionsAreCopiedAsWritten) {
  EXPECT_EQ(format(u"%q %Lf %"), u"%q %Lf %");
  // An unknown conversion uses up no argument, so 3 is still there for %d.
  EXPECT_EQ(format(u"%y%d", 3), u"%y3");
}

}  // namespace
