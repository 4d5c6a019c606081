/*
 * Compares, folds, copies and converts UTF-16 text. Folding and conversion first test for pure
 * ASCII, which needs only arithmetic on single characters, and pass everything else to ICU.
 * Case-insensitive ordering folds both sides and then uses the ordinal comparison. No state is
 * kept between calls, and an ICU failure shows only in the result, as unfolded or empty text.
 */
#include "host/db/KyString.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

int KyString::compare(const KyChar* other) const {
  // A null `other` counts as the empty text, so it equals an empty string and sorts before
  // everything else.
  std::u16string_view rhs = other != nullptr ? std::u16string_view(other) : std::u16string_view();
  int result = std::u16string_view(m_text).compare(rhs);
  return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

int KyString::compareNoCase(const KyChar* other) const {
  std::u16string folded = ky::foldCase(m_text);
  std::u16string otherFolded = ky::foldCase(other != nullptr ? other : u"");
  return KyString(folded).compare(otherFolded.c_str());
}

KyChar* kyutNewString(std::u16string_view text) {
  // The extra unit holds the terminating zero: a text of 3 units takes 8 bytes. The block comes
  // from malloc because kyutDelString releases it with free.
  auto* copy = static_cast<KyChar*>(std::malloc((text.size() + 1) * sizeof(KyChar)));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, text.data(), text.size() * sizeof(KyChar));
  copy[text.size()] = 0;
  return copy;
}

void kyutDelString(KyChar* text) { std::free(text); }

namespace ky {

namespace {

bool isAscii(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

char16_t foldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c; }

}  // namespace

// Names are nearly always ASCII, whose folding is a table-free lower-casing; ICU is left for the
// rest.
std::u16string foldCase(std::u16string_view text) {
  if (isAscii(text)) {
    std::u16string folded(text);
    for (char16_t& c : folded) c = foldAscii(c);
    return folded;
  }
  // Folding can lengthen a text, as "ß" becomes "ss"; 8 spare units cover the usual case in one
  // call. Nine "ß" need 18 units but get 17, which leads to the second call.
  std::u16string folded(text.size() + 8, u'\0');
  UErrorCode error = U_ZERO_ERROR;
  int32_t length = u_strFoldCase(folded.data(), static_cast<int32_t>(folded.size()), text.data(),
                                 static_cast<int32_t>(text.size()), U_FOLD_CASE_DEFAULT, &error);
  if (error == U_BUFFER_OVERFLOW_ERROR) {
    folded.assign(static_cast<std::size_t>(length), u'\0');
    // ICU does nothing when it is entered with a failure code, so the overflow must be cleared
    // before the retry. The failed call has already returned the exact length needed.
    error = U_ZERO_ERROR;
    length = u_strFoldCase(folded.data(), length, text.data(), static_cast<int32_t>(text.size()), U_FOLD_CASE_DEFAULT,
                           &error);
  }
  if (U_FAILURE(error)) return std::u16string(text);
  folded.resize(static_cast<std::size_t>(length));
  return folded;
}

bool equalsNoCase(std::u16string_view a, std::u16string_view b) {
  // Both sides must be ASCII for the shortcut, because a non-ASCII character can fold to an ASCII
  // one: the Kelvin sign U+212A folds to "k". The sizes are compared first, as std::equal would
  // otherwise read past a shorter `b`.
  if (isAscii(a) && isAscii(b))
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char16_t x, char16_t y) { return foldAscii(x) == foldAscii(y); });
  return foldCase(a) == foldCase(b);
}

// Text is nearly always ASCII, which widens and narrows without a conversion.
std::u16string toUtf16(std::string_view utf8) {
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::u16string(utf8.begin(), utf8.end());
  // UTF-16 never needs more units than UTF-8 has bytes, so one call is enough; the extra unit is
  // for a terminator. Malformed bytes become U+FFFD instead of failing the conversion.
  std::u16string result(utf8.size() + 1, u'\0');
  UErrorCode error = U_ZERO_ERROR;
  int32_t length = 0;
  u_strFromUTF8WithSub(result.data(), static_cast<int32_t>(result.size()), &length, utf8.data(),
                       static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &error);
  if (U_FAILURE(error)) return std::u16string();
  result.resize(static_cast<std::size_t>(length));
  return result;
}

std::string toUtf8(std::u16string_view utf16) {
  if (isAscii(utf16)) {
    std::string result(utf16.size(), '\0');
    std::transform(utf16.begin(), utf16.end(), result.begin(), [](char16_t c) { return static_cast<char>(c); });
    return result;
  }
  // A UTF-16 unit takes at most 3 bytes, and a surrogate pair takes 4 for its two units. "°C" gets
  // a buffer of 7 bytes and is cut to the 3 it uses.
  std::string result(utf16.size() * 3 + 1, '\0');
  UErrorCode error = U_ZERO_ERROR;
  int32_t length = 0;
  u_strToUTF8WithSub(result.data(), static_cast<int32_t>(result.size()), &length, utf16.data(),
                     static_cast<int32_t>(utf16.size()), 0xFFFD, nullptr, &error);
  if (U_FAILURE(error)) return std::string();
  result.resize(static_cast<std::size_t>(length));
  return result;
}

}  // namespace ky
