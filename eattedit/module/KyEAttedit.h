#pragma once

// Picking the block reference that the editor opens on, and the command that does it.

#include "host/db/KyDbObjectId.h"
#include "host/win/CString.h"

class KyDbEntity;

// Where the selection may take its object from first.
enum class PickfirstUse { Allowed, Ignored };

// Takes the pickfirst set (when allowed) or prompts until the user picks a block reference that
// the editor can open, or cancels. On success the outputs name the block's definition, the
// reference and the tag of the attribute under the pick point (empty without one).
bool SelectBlock(CString& pickedTag, CString& blockName, KyDbObjectId& blockRefId, PickfirstUse pickfirst);

// The acceptance test of an entity open for read: a block reference on an unlocked layer with
// at least one editable attribute, none of them on a locked layer. Rejections are printed.
bool ValidateBlock(KyDbEntity* pEntity, CString& blockName, KyDbObjectId& blockRefId);

// The command EATTEDIT.
void EAttEditCommand();
