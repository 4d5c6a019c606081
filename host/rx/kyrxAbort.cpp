/*
 * Formats the message, prints it on the error stream and ends the process.
 */
#include "host/rx/kyrxAbort.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/win/CString.h"

void kyrx_abort(const KyChar* format, ...) {
  va_list args;
  va_start(args, format);
  std::string message = ky::win::toUtf8(ky::win::formatV(format, args));
  va_end(args);
  std::fprintf(stderr, "host aborted: %s\n", message.c_str());
  // _Exit need not flush stdio buffers, so output still waiting could be lost.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(KYRX_ABORT_EXIT_CODE);
}
