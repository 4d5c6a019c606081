#pragma once

// Ends the host at once after a failure it cannot survive (a database object that cannot be
// closed): prints the formatted message on the error stream and exits with code 3, which the
// host program reports as "host aborted". Nothing is saved and no cleanup runs.

#include "host/rx/rxdefs.h"

[[noreturn]] void kyrx_abort(const KyChar* format, ...);

// The exit code of an aborted host.
inline constexpr int KYRX_ABORT_EXIT_CODE = 3;
