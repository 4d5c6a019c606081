/*
 * Looks up names with a fixed meaning in parallel tables, one for the global spellings and one per
 * display language. The enumeration value is the index into whichever table is chosen, so a given
 * position must mean the same in each of them. The display language is a single setting shared by
 * the whole program and read on each localized lookup.
 */
#include "host/db/ReservedString.h"

namespace {

// Global names as files have them, and the display names of this host's language.
constexpr const KyChar* kGlobalNames[] = {u"ByLayer", u"ByBlock",   u"None",       u"Continuous", u"Standard",
                                          u"Normal",  u"DefPoints", u"Default",    u"Missing",    u"ByColor",
                                          u"Model",   u"Global",    u"2dWireframe"};
constexpr const KyChar* kEnglishNames[] = {u"ByLayer", u"ByBlock",   u"None",        u"Continuous", u"Standard",
                                           u"Normal",  u"Defpoints", u"Default",     u"Missing",    u"ByColor",
                                           u"Model",   u"Global",    u"2D Wireframe"};
constexpr const KyChar* kFrenchNames[] = {u"DuCalque", u"DuBloc",    u"Aucun",      u"Continu",  u"Standard",
                                          u"Normal",   u"Defpoints", u"Par défaut", u"Manquant", u"DeCouleur",
                                          u"Objet",    u"Global",    u"Filaire 2D"};
// These catch a table with a missing or extra entry, but not two entries swapped; the order has to
// be kept by hand.
static_assert(sizeof(kGlobalNames) / sizeof(kGlobalNames[0]) == KyDb::kReservedStringCount);
static_assert(sizeof(kEnglishNames) / sizeof(kEnglishNames[0]) == KyDb::kReservedStringCount);
static_assert(sizeof(kFrenchNames) / sizeof(kFrenchNames[0]) == KyDb::kReservedStringCount);

ky::db::DisplayLanguage g_language = ky::db::DisplayLanguage::English;

const KyChar* const* displayNames() {
  switch (g_language) {
    case ky::db::DisplayLanguage::English:
      return kEnglishNames;
    case ky::db::DisplayLanguage::French:
      return kFrenchNames;
  }
  return kEnglishNames;
}

}  // namespace

const KyChar* kydbGetReservedString(KyDb::ReservedStringEnumType kind, bool localized) {
  // The kind becomes an array index below, so its range is checked first. With French set, index 1
  // gives "DuBloc" when localized and "ByBlock" otherwise.
  if (kind < 0 || kind >= KyDb::kReservedStringCount) return u"";
  return localized ? displayNames()[kind] : kGlobalNames[kind];
}

namespace ky::db {

DisplayLanguage displayLanguage() { return g_language; }

void setDisplayLanguage(DisplayLanguage language) { g_language = language; }

}  // namespace ky::db
