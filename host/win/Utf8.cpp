/*
 * Converts between UTF-8 and UTF-16 through ICU, with U+FFFD in place of malformed input. Each
 * buffer is sized for the worst case, so one call is enough; a failure gives an empty string.
 */
#include <unicode/ustring.h>

#include "host/win/CString.h"

namespace ky::win {

std::string toUtf8(std::u16string_view text) {
  // A UTF-16 unit needs at most three bytes, and a surrogate pair takes four for its two units.
  // The extra byte leaves room for the terminator.
  std::string out(text.size() * 3 + 1, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, reinterpret_cast<const UChar*>(text.data()),
                     static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<size_t>(length));
  return out;
}

std::u16string fromUtf8(std::string_view text) {
  // UTF-8 never decodes to more UTF-16 units than it has bytes.
  std::u16string out(text.size() + 1, u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &length, text.data(),
                       static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<size_t>(length));
  return out;
}

}  // namespace ky::win
