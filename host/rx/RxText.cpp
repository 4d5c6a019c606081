/*
 * Converts between UTF-8 and UTF-16 through ICU, sizing for the worst case and then shrinking; a
 * failed conversion gives empty text.
 */
#include "host/rx/RxText.h"

#include <unicode/ustring.h>

namespace ky::rx {

std::string toUtf8(std::u16string_view text) {
  // One UTF-16 unit takes at most three bytes (a surrogate pair takes four for two units), plus
  // one for the terminator.
  std::string narrow(text.size() * 3 + 1, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(narrow.data(), static_cast<int32_t>(narrow.size()), &length, text.data(),
                     static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
  narrow.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
  return narrow;
}

std::u16string fromUtf8(std::string_view text) {
  // UTF-16 never needs more units than UTF-8 has bytes.
  std::u16string wide(text.size() + 1, u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(wide.data(), static_cast<int32_t>(wide.size()), &length, text.data(),
                       static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
  wide.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
  return wide;
}

}  // namespace ky::rx
