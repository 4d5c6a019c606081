#pragma once

// printf-style formatting of wide (UTF-16) formats, as host calls that take a format and its
// arguments need: `%s` takes a wide string, `%hs` and `%S` a narrow UTF-8 one, `%c` a wide character;
// the numeric conversions, flags, width, precision and length modifiers are those of C.
// A conversion this formatter does not know is copied to the result as written.

#include <cstdarg>
#include <string>

namespace ky::rx {

std::u16string formatPrintfV(const char16_t* format, va_list args);

}  // namespace ky::rx
