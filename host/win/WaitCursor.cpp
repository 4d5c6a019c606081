/*
 * Counts the live CWaitCursor objects, so nested scopes stay busy until the outermost one ends.
 */
#include "host/win/WaitCursor.h"

namespace {

int g_depth = 0;

}  // namespace

CWaitCursor::CWaitCursor() { ++g_depth; }

CWaitCursor::~CWaitCursor() { --g_depth; }

namespace ky::win {

int waitCursorDepth() { return g_depth; }

}  // namespace ky::win
