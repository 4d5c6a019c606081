/*
 * Converts three reserved linetype names between their form in the drawing's table and the text
 * shown in the linetype list; other names pass through unchanged.
 */
#include "eattedit/tabs/PropTabNames.h"

#include "host/db/KyDb.h"
#include "host/db/ReservedString.h"

namespace {

struct ReservedLinetype {
  const TCHAR* tableName;
  KyDb::ReservedStringEnumType kind;
};

constexpr ReservedLinetype kReservedLinetypes[] = {
    {u"BYLAYER", KyDb::kByLayer},
    {u"BYBLOCK", KyDb::kByBlock},
    {u"CONTINUOUS", KyDb::kContinuous},
};

}  // namespace

CString LinetypeDisplayName(const CString& tableName) {
  for (const ReservedLinetype& reserved : kReservedLinetypes)
    if (tableName.CompareNoCase(reserved.tableName) == 0) return kydbGetReservedString(reserved.kind, true);
  return tableName;
}

// Reverses LinetypeDisplayName: the list text is compared, ignoring case, with the same `true`
// form that filled the list, and a match returns the `false` form.
CString LinetypeGlobalName(const CString& listText) {
  for (const ReservedLinetype& reserved : kReservedLinetypes)
    if (listText.CompareNoCase(kydbGetReservedString(reserved.kind, true)) == 0)
      return kydbGetReservedString(reserved.kind, false);
  return listText;
}
