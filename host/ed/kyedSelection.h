#pragma once

// Selection sets and the pickfirst set (the objects selected before a command started).
// kyedSSGet supports the implied selection ("_I" or "I"): a new set of the pickfirst objects
// that still exist and are not erased; RTERROR when there are none or for another mode.

#include <string>
#include <string_view>
#include <vector>

#include "host/db/KyDbObjectId.h"
#include "host/ed/kyedResbuf.h"

int kyedSSGet(const KyChar* str, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss);
int kyedSSLength(const ads_name ss, std::int32_t* len);
// The entity name of member `i`; RTERROR for an index out of range or an unknown set.
int kyedSSName(const ads_name ss, std::int32_t i, ads_name entres);
int kyedSSFree(const ads_name ss);

namespace ky::ed {

void setPickfirst(const std::vector<KyDbObjectId>& ids);
// The pickfirst entities that still exist and are not erased.
std::vector<KyDbObjectId> pickfirst();

// Sets the pickfirst set to the entities of the working drawing with these hexadecimal handles
// (none: clears it). Answers an error message naming the first handle that is not an entity,
// or an empty one on success; on error the set is left as it was.
std::string setPickfirstByHandles(const std::vector<std::u16string>& handles);

// How many selection sets are allocated, so that a leak of the caller's can be seen.
std::size_t selectionSetCount();

}  // namespace ky::ed
