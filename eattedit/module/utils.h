#pragma once

// Small database questions of the module: whether an entity's layer is locked, and the name of
// a block definition.

#include "host/db/KyDbObjectId.h"
#include "host/db/Qarn.h"
#include "host/win/CString.h"

class KyDbEntity;

// True when the layer of `pEntity` (open for read) is locked. A layer that cannot be opened is
// reported with an alert and counts as unlocked.
bool IsOnLockedLayer(const KyDbEntity* pEntity);

// Reads the name of the block definition `definitionId` into `name`, which changes only on
// success; a failure is reported with an alert and answered.
Qarn::ErrorStatus GetBlockName(KyDbObjectId definitionId, CString& name);
