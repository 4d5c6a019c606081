#include "host/db/ReservedString.h"

namespace {

// Global names as files have them, and the display names of this host's language.
constexpr const KyChar* kGlobalNames[] = {u"ByLayer", u"ByBlock",   u"None",       u"Continuous", u"Standard",
                                          u"Normal",  u"DefPoints", u"Default",    u"Missing",    u"ByColor",
                                          u"Model",   u"Global",    u"2dWireframe"};
constexpr const KyChar* kLocalizedNames[] = {u"ByLayer", u"ByBlock",   u"None",        u"Continuous", u"Standard",
                                             u"Normal",  u"Defpoints", u"Default",     u"Missing",    u"ByColor",
                                             u"Model",   u"Global",    u"2D Wireframe"};
static_assert(sizeof(kGlobalNames) / sizeof(kGlobalNames[0]) == KyDb::kReservedStringCount);
static_assert(sizeof(kLocalizedNames) / sizeof(kLocalizedNames[0]) == KyDb::kReservedStringCount);

}  // namespace

const KyChar* kydbGetReservedString(KyDb::ReservedStringEnumType kind, bool localized) {
  if (kind < 0 || kind >= KyDb::kReservedStringCount) return u"";
  return localized ? kLocalizedNames[kind] : kGlobalNames[kind];
}
