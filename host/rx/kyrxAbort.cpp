#include "host/rx/kyrxAbort.h"

#include <unicode/ustring.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/rx/PrintfFormat.h"

namespace {

std::string toUtf8(const std::u16string& text) {
  std::string narrow(text.size() * 3 + 1, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(narrow.data(), static_cast<int32_t>(narrow.size()), &length, text.data(),
                     static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
  narrow.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
  return narrow;
}

}  // namespace

void kyrx_abort(const KyChar* format, ...) {
  va_list args;
  va_start(args, format);
  std::string message = toUtf8(ky::rx::formatPrintfV(format, args));
  va_end(args);
  std::fprintf(stderr, "host aborted: %s\n", message.c_str());
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(KYRX_ABORT_EXIT_CODE);
}
