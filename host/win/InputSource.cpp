/*
 * Holds the installed input source without owning it, so the installer must keep it alive.
 */
#include "host/win/InputSource.h"

namespace ky {

namespace {
InputSource* g_source = nullptr;
}

InputSource* currentInputSource() { return g_source; }

void setCurrentInputSource(InputSource* source) { g_source = source; }

}  // namespace ky
