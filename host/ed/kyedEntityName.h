#pragma once

// Entity names: the plain two-number form of an object id that result buffers and selection
// sets carry. A name holds the object's handle and its database, so that a name that does not
// come from the host, or outlived its drawing, converts to no object instead of a wild pointer.

#include "host/db/KyDbObjectId.h"
#include "host/db/Qarn.h"
#include "host/ed/kyedResbuf.h"

// eNullObjectId for a null or unknown id.
Qarn::ErrorStatus kydbGetAdsName(ads_name objName, KyDbObjectId objId);

// eNullObjectId for the null name, eKeyNotFound for a name that is not of an object of the
// working drawing.
Qarn::ErrorStatus kydbGetObjectId(KyDbObjectId& objId, const ads_name objName);

namespace ky::ed {

inline void clearName(ads_name name) { name[0] = name[1] = 0; }
inline bool isNullName(const ads_name name) { return name[0] == 0 && name[1] == 0; }

// The id a name stands for; null when it stands for none.
KyDbObjectId idOfName(const ads_name name);

}  // namespace ky::ed
