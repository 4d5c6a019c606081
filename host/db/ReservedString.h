#pragma once

// Names with a fixed meaning: their global form (as files have them) or their display form in
// the user's language.

#include "host/db/KyChar.h"
#include "host/db/KyDb.h"

// A static text; an empty one for a kind outside the enumeration.
const KyChar* kydbGetReservedString(KyDb::ReservedStringEnumType kind, bool localized);

namespace ky::db {

// The user's language, which the display names follow; the global names never change.
enum class DisplayLanguage { English = 0, French = 1 };

DisplayLanguage displayLanguage();
void setDisplayLanguage(DisplayLanguage language);

}  // namespace ky::db
