/*
 * Runs the editor dialog through its ways out, OK, Cancel, Apply and the title bar, and compares
 * the drawing before and after. Edits go through the session's transaction: Apply ends it and
 * starts another, so a later Cancel takes back only what came after, and no transaction stays
 * active once the dialog has closed.
 */
#include "eattedit/session/EAttEdit.h"

#include <gtest/gtest.h>

#include "eattedit/records/AttRcd.h"
#include "host/db/KyDbField.h"
#include "host/db/KyDbTransactionManager.h"
#include "tests/eattedit/session/EditorDialogFixture.h"

namespace {

TEST_F(EditorDialogTest, ApplyWithNothingChangedEndsAndRestartsTheTransaction) {
  std::string before = Saved();
  Run({[&] {
    CEAttEdit& dialog = OpenDialog();
    KyDbTransactionManager& manager = *m_pDocument->transactionManager();
    // Called directly rather than clicked, so that the new transaction can be looked at in the
    // same step, before the dialog handles anything else.
    dialog.OnApply();
    EXPECT_NE(dialog.m_pTransaction, nullptr);
    EXPECT_EQ(dialog.m_pTransaction, manager.topTransaction());
    EXPECT_EQ(manager.numActiveTransactions(), 1);
    EXPECT_FALSE(dialog.m_modified);
    EXPECT_FALSE(dialog.GetDlgItem(kApplyButtonId)->IsWindowEnabled());
    return Click(IDOK);
  }});
  EXPECT_EQ(m_pDocument->transactionManager()->numActiveTransactions(), 0);
  EXPECT_EQ(Saved(), before);
}

TEST_F(EditorDialogTest, CancelTakesBackWhatWasWrittenSinceTheLastApply) {
  std::string opened = Saved();
  Run({WriteTitle(u"Discarded"), [] { return Click(IDCANCEL); }});
  EXPECT_EQ(Saved(), opened);

  // Apply commits the first write; the second falls in the transaction started after it, the only
  // one Cancel takes back.
  Run({WriteTitle(u"Applied"), [] { return Click(kApplyButtonId); }, WriteTitle(u"Discarded"),
       [] { return Click(IDCANCEL); }});
  EXPECT_EQ(Title(), u"Applied");

  // Closed by its title bar, the dialog ends as Cancel does.
  Run({WriteTitle(u"Closed"), [] {
         PostMessage(OpenDialog().GetSafeHwnd(), WM_CLOSE, 0, 0);
         return Idle();
       }});
  EXPECT_EQ(Title(), u"Applied");
  EXPECT_EQ(m_pDocument->transactionManager()->numActiveTransactions(), 0);

  Run({WriteTitle(u"Kept"), [] { return Click(IDOK); }});
  EXPECT_EQ(Title(), u"Kept");
  EXPECT_TRUE(FileHasField());
  EXPECT_EQ(m_pDocument->transactionManager()->numActiveTransactions(), 0);
}

// An edited field reaches the drawing at Apply, and Cancel afterwards keeps it.
TEST_F(EditorDialogTest, ApplyPutsAnEditedFieldIntoTheDrawing) {
  EXPECT_EQ(FileFieldChildCode(), u"\\KyVar Filename");
  Run({[] {
    CEAttEdit& dialog = OpenDialog();
    for (POSITION position = dialog.m_records.GetHeadPosition(); position != nullptr;) {
      auto* pRecord = static_cast<CAttRcd*>(dialog.m_records.GetNext(position));
      if (pRecord->m_tag == u"FILE") pRecord->m_pField->setFieldCode(u"%<\\KyVar Date>%", KyDbField::kTextField);
    }
    // The record was changed without going through a control, so the pending change is marked by
    // hand.
    dialog.m_modified = true;
    dialog.OnApply();
    return Click(IDCANCEL);
  }});
  EXPECT_EQ(FileFieldChildCode(), u"\\KyVar Date");
}

}  // namespace
