/*
 * Runs the command: one selection that may start from the pickfirst set, then either the editor on
 * the accepted block or a printed notice of the cancellation.
 */
#include "eattedit/module/KyEAttedit.h"
#include "eattedit/module/Resources.h"
#include "eattedit/resources/KyEAtteditRes.h"
#include "eattedit/session/winRoutesOpen.h"

void EAttEditCommand() {
  CString pickedTag;
  CString blockName;
  KyDbObjectId blockRefId;
  if (SelectBlock(pickedTag, blockName, blockRefId, PickfirstUse::Allowed)) {
    OpenEAttEditDialog(pickedTag, blockName, blockRefId);
    return;
  }
  PrintResourceText(kStrSelectionCancelled);
}
