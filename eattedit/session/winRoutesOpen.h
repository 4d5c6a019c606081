#pragma once

// Opening the editor dialog, shared by the command and by the exported entry through which the
// host opens the editor on an object it already holds.

#include "host/db/KyDbObjectId.h"
#include "host/win/CString.h"

// Runs the editor on the block reference `blockRefId` of the definition `blockName`, starting on
// the attribute tagged `pickedTag` (empty: the first one). Templates and texts load from the
// resource module while it runs; the former resource handle is back when it returns.
void OpenEAttEditDialog(const CString& pickedTag, const CString& blockName, KyDbObjectId blockRefId);

// The host's entry: opens the editor on the object whose id `pObjectId` points to, when that
// is a block reference the editor accepts.
extern "C" __attribute__((visibility("default"))) void KyEAttEditObject(const KyDbObjectId* pObjectId);
