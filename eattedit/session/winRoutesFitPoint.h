#pragma once

// Where an attribute's text baseline ends, for keeping a text in place when it becomes aligned
// or fit.

#include "host/db/KyDbObjectId.h"
#include "host/db/KyGe.h"

// The world point at the right end of the attribute's text baseline; false, leaving `point`
// as it was, when any host step fails.
bool ComputeFitPoint(KyDbObjectId attributeId, KyGePoint3d& point);
