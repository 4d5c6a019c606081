/*
 * Compares two UTF-16 texts without regard to case, with a simple scan when both are ASCII and
 * with ICU's case folding otherwise.
 */
#include "host/win/CaseCompare.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>

namespace ky::win {

namespace {

bool isAscii(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

char16_t foldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c; }

}  // namespace

int compareNoCase(std::u16string_view a, std::u16string_view b) {
  if (isAscii(a) && isAscii(b)) {
    auto differs = std::mismatch(a.begin(), a.end(), b.begin(), b.end(),
                                 [](char16_t x, char16_t y) { return foldAscii(x) == foldAscii(y); });
    // A text that is the beginning of the other comes first: "ab" against "ABC" gives -1.
    // Otherwise the first differing letter decides after folding, so "abd" against "ABC" gives 1.
    if (differs.first == a.end()) return differs.second == b.end() ? 0 : -1;
    if (differs.second == b.end()) return 1;
    return foldAscii(*differs.first) < foldAscii(*differs.second) ? -1 : 1;
  }
  UErrorCode status = U_ZERO_ERROR;
  return u_strCaseCompare(reinterpret_cast<const UChar*>(a.data()), static_cast<int32_t>(a.size()),
                          reinterpret_cast<const UChar*>(b.data()), static_cast<int32_t>(b.size()), U_FOLD_CASE_DEFAULT,
                          &status);
}

}  // namespace ky::win
