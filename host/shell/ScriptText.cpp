/*
 * Converts text between UTF-8 and UTF-16 with ICU and writes strings and handles in script
 * notation. Both conversions call ICU twice, first to measure and then to fill a buffer of that
 * length.
 */
#include "host/shell/ScriptText.h"

#include <unicode/ustring.h>

#include <cstdio>

namespace ky::shell {

std::optional<std::u16string> fromUtf8(std::string_view utf8) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  u_strFromUTF8(nullptr, 0, &length, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
  // Measuring into no buffer reports an overflow for non-empty text, so that status is expected;
  // other failures mean malformed input.
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
  std::u16string result(static_cast<size_t>(length), u'\0');
  status = U_ZERO_ERROR;
  u_strFromUTF8(result.data(), length, nullptr, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  return result;
}

std::string toUtf8(std::u16string_view utf16) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  // An unpaired surrogate becomes U+FFFD instead of failing the conversion.
  u_strToUTF8WithSub(nullptr, 0, &length, utf16.data(), static_cast<int32_t>(utf16.size()), 0xFFFD, nullptr, &status);
  std::string result(static_cast<size_t>(length), '\0');
  status = U_ZERO_ERROR;
  u_strToUTF8WithSub(result.data(), length, nullptr, utf16.data(), static_cast<int32_t>(utf16.size()), 0xFFFD, nullptr,
                     &status);
  return U_FAILURE(status) ? std::string() : result;
}

std::string literal(std::u16string_view text) {
  std::string result = "\"";
  // Going byte by byte is enough, as bytes of multi-byte UTF-8 characters never equal an ASCII
  // quote, backslash or newline.
  for (char c : toUtf8(text)) {
    if (c == '"' || c == '\\') result += '\\';
    if (c == '\n') {
      result += "\\n";
      continue;
    }
    result += c;
  }
  return result + '"';
}

std::string hexHandle(std::uint64_t handle) {
  char text[20];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(handle));
  return text;
}

}  // namespace ky::shell
