/*
 * Runs one block selection and hands its three results to the dialog, or prints the cancellation
 * text when nothing was selected.
 */
#include "module/KyEAttedit.h"
#include "module/Resources.h"
#include "resources/KyEAtteditRes.h"
#include "session/winRoutesOpen.h"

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
