#pragma once

// The dictionary keys under which drawing files keep an object's fields (in its extension
// dictionary) and the drawing's plot style names (in the named objects dictionary). Files from
// other programs use these keys, so the database keeps the same ones.

#include "host/db/KyChar.h"

namespace ky::db {

inline constexpr const KyChar* kFieldDictionaryKey = u"ACAD_FIELD";
inline constexpr const KyChar* kPlotStyleDictionaryKey = u"ACAD_PLOTSTYLENAME";

}  // namespace ky::db
