#include "eattedit/module/KyEAttedit.h"
#include "eattedit/module/Resources.h"
#include "eattedit/records/AttRcd.h"
#include "eattedit/resources/KyEAtteditRes.h"
#include "eattedit/session/EAttEdit.h"
#include "eattedit/session/LiveApplyPause.h"
#include "eattedit/session/winRoutesValue.h"
#include "host/db/KyDbField.h"

// Select block: the dialog steps aside while the user picks another block, and shows that
// block's attributes afterwards, or the same block again when the pick ends without one.

namespace {

enum class PendingAnswer { Cancel, Yes, No };

PendingAnswer AskAboutPendingChanges(CWnd& dialog) {
  CString text = LoadResourceText(kStrSaveChanges);
  CString caption = LoadResourceText(kStrDialogCaption);
  switch (dialog.MessageBox(text, caption, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
      return PendingAnswer::Yes;
    case IDNO:
      return PendingAnswer::No;
    default:
      return PendingAnswer::Cancel;
  }
}

}  // namespace

// A typed value still waiting for its delay is written first, so that the question about
// pending changes covers it and it never lands on the next block's attribute.
void CEAttEdit::OnSelectBlock() {
  m_attTab.FlushPendingValue();
  CString blockName = m_blockName;
  CString pickedTag = m_pickedTag;
  KyDbObjectId blockRefId = m_blockRefId;
  bool answeredNo = false;
  if (m_modified && !SettlePendingChanges(answeredNo)) return;
  BeginEditorCommand();
  bool picked = SelectBlock(m_pickedTag, m_blockName, m_blockRefId, PickfirstUse::Ignored);
  CompleteEditorCommand(TRUE);
  if (!picked) {
    // A rejected pick clears the reference it tried: the block shown stays the one edited, or
    // a later reload would find no block.
    m_blockName = blockName;
    m_pickedTag = pickedTag;
    m_blockRefId = blockRefId;
    if (!answeredNo) {
      RebuildAttributeList();
      return;
    }
    // The drawing was rolled back: the old block's records are read again.
  }
  ReloadBlock();
  if (m_modified) SetModified(false);
}

// Asks what becomes of the changes since the last Apply: kept (Yes) or taken back (No), each in
// a new transaction. False when the user cancels, and nothing changes.
bool CEAttEdit::SettlePendingChanges(bool& answeredNo) {
  switch (AskAboutPendingChanges(*this)) {
    case PendingAnswer::Cancel:
      return false;
    case PendingAnswer::Yes:
      SaveCurrentRecord();
      ApplyFieldEdits();
      if (m_modified) SetModified(false);
      EndTransaction();
      break;
    case PendingAnswer::No:
      answeredNo = true;
      DiscardFieldEdits(FieldRelease::Keep);
      AbortTransaction();
      // Nothing is left to apply; the reload's list fill clears the flag without the button.
      SetModified(false);
      break;
  }
  BeginTransaction();
  return true;
}

// The list drawn again from the records as they are, on the row of the picked tag. Showing the
// value again is the program's own fill: it must not start the value box's delayed write.
void CEAttEdit::RebuildAttributeList() {
  m_attTab.m_attList.DeleteAllItems();
  m_attTab.InsertRecordRows();
  if (m_pCurrentRecord != nullptr && m_pCurrentRecord->m_isMText != 0) {
    {
      LiveApplyPause pause(m_liveApply);
      ShowRecordValue(m_attTab.m_valueEdit, *m_pCurrentRecord);
    }
    if (m_modified) SetModified(false);
  }
  m_attTab.m_attList.SetFocus();
  m_attTab.SelectByTag(m_pickedTag);
}

// The block left gets its own field objects back: kept changes are in them already (the answer
// Yes applied them), and taken-back ones never reached them. Attaching the working copies instead
// would renumber fields nobody edited, outside the session's transaction, where Cancel cannot
// take it back.
void CEAttEdit::ReloadBlock() {
  if (m_blockName.IsEmpty()) {
    m_attTab.SelectItem(0);
    return;
  }
  ReattachSourceFields();
  SetDlgItemText(kBlockNameId, m_blockName);
  m_liveApply = 0;
  m_attTab.FillAttributeList();
  ShowCurrentRecord();
  m_propTab.UpdateBlockColor();
  m_liveApply = 1;
}
