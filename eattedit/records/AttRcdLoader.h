#pragma once

// Loading a block reference's editable attributes into records, in the reference's own order,
// each with the prompt of its attribute definition in the block named `blockName`.

#include "host/db/KyDbObjectId.h"
#include "host/db/Qarn.h"
#include "host/win/CObject.h"
#include "host/win/CString.h"

// Deletes the records in `records`, then appends one CAttRcd per editable attribute. Returns
// 0, or the status of the step that failed; the records read before a failure stay, without
// prompts. Each single-line record's source field, when set, is left open for write.
Qarn::ErrorStatus LoadAttRcds(const KyDbObjectId& blockRefId, const CString& blockName, CObList& records);
