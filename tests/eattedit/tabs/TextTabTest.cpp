/*
 * Drives the Text Options tab inside the running dialog and checks when its values are accepted,
 * written to the drawing or marked as typed. Each test hands Run a list of steps; a step looks at
 * or sets up the tab and returns the user action that leads to the next one. Writes are seen as a
 * rise in the transaction manager's graphics flush count, refusals through message boxes, editor
 * alerts and the focus. Where a step fills controls itself, it switches live writing off so that
 * its own changes do not reach the drawing.
 */
#include "eattedit/tabs/TextTab.h"

#include <gtest/gtest.h>

#include <vector>

#include "eattedit/records/AttRcd.h"
#include "eattedit/resources/KyEAtteditRes.h"
#include "eattedit/session/EAttEdit.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbSymbolTables.h"
#include "host/db/KyDbTransactionManager.h"
#include "host/db/OpenObject.h"
#include "host/ed/EditorTranscript.h"
#include "host/win/MessageBox.h"
#include "tests/eattedit/session/EditorDialogFixture.h"

// The Text Options tab on the title block, opened on TITLE (Standard, left, 5 high). The drawing
// has the styles Standard, ROMANS (fixed at 3.5), VERTICAL and NARROW.

namespace {

using ky::ActionKind;

// Looked up anew at each use, because the tab belongs to the dialog open at that moment; call it
// only from within a Run step.
CTextTab& TextTab() { return OpenDialog().m_textTab; }

ky::UserAction On(ActionKind kind, CWnd& control) {
  ky::UserAction action = Action(kind);
  action.target = control.GetSafeHwnd();
  return action;
}

ky::UserAction TypeInto(CWnd& control, const char16_t* text) {
  ky::UserAction action = On(ActionKind::Type, control);
  action.text = text;
  return action;
}

ky::UserAction Press(CWnd& control, const char* key) {
  ky::UserAction action = On(ActionKind::Key, control);
  action.key = key;
  return action;
}

ky::UserAction ShowTab(int index) {
  ky::UserAction action = Action(ActionKind::SelectTab);
  action.index = index;
  return action;
}

// Message boxes shown while the object lives, by text.
class MessageBoxes {
 public:
  // The observer captures this object, so the destructor has to remove it before m_texts is gone.
  MessageBoxes()
      : m_cookie(ky::win::addMessageBoxObserver(
            [this](const ky::win::MessageBoxRecord& record) { m_texts.push_back(record.text); })) {}
  ~MessageBoxes() { ky::win::removeMessageBoxObserver(m_cookie); }
  // Hands the texts over and leaves the list empty, so that each case counts only the boxes shown
  // since the last call.
  std::vector<std::u16string> Take() { return std::exchange(m_texts, {}); }

 private:
  int m_cookie;
  std::vector<std::u16string> m_texts;
};

class TextTabTest : public EditorDialogTest {
 protected:
  int Flushes() const { return m_pDocument->transactionManager()->graphicsFlushCount(); }

  // Gives a default-constructed id when the table cannot be opened; otherwise the table is closed
  // again before the id is returned.
  KyDbObjectId StyleId(const KyChar* name) const {
    KyDbTextStyleTable* pTable = nullptr;
    KyDbObjectId id;
    if (Database().getSymbolTable(pTable, KyDb::kForRead) != Qarn::eOk) return id;
    pTable->getAt(name, id);
    pTable->close();
    return id;
  }
};

struct CheckCase {
  const char* name;
  const char16_t* height;
  const char16_t* widthFactor;
  const char16_t* oblique;
  const char16_t* rotation;
  const char16_t* style;  // chosen before the check
  // Indexes both the combo box and kJustificationTable, so the two must keep the same order.
  int justification;      // list index chosen before the check
  bool heightDisabled;
  bool valid;
  int focusId;  // 0: the focus does not matter
  bool obliqueAlert;
  bool verticalMessage;
};

// The checks run height, width factor, oblique angle, rotation and justification, stopping at
// the first refusal, which focuses the refused control; a disabled edit is not looked at.
TEST_F(TextTabTest, ValidateAllStopsAtTheFirstRefusedValue) {
  // In "height before oblique" both -1 and 120 would be refused; the focus must land on the height
  // and the oblique alert must not appear, which shows the order and the early stop.
  const CheckCase cases[] = {
      {"all valid", u"5", u"1", u"0", u"0", u"Standard", 0, false, true, 0, false, false},
      {"negative height", u"-1", u"1", u"0", u"0", u"Standard", 0, false, false, kHeightEditId, false, false},
      {"zero height", u"0", u"1", u"0", u"0", u"Standard", 0, false, false, kHeightEditId, false, false},
      {"disabled height", u"-1", u"1", u"0", u"0", u"Standard", 0, true, true, 0, false, false},
      {"zero width factor", u"5", u"0", u"0", u"0", u"Standard", 0, false, false, kWidthFactorEditId, false, false},
      {"steep oblique", u"5", u"1", u"120", u"0", u"Standard", 0, false, false, kObliqueEditId, true, false},
      {"oblique not a number", u"5", u"1", u"x", u"0", u"Standard", 0, false, false, kObliqueEditId, false, false},
      {"rotation not an angle", u"5", u"1", u"0", u"east", u"Standard", 0, false, false, kRotationEditId, false, false},
      {"height before oblique", u"-1", u"1", u"120", u"0", u"Standard", 0, false, false, kHeightEditId, false, false},
      {"fit with a vertical style", u"5", u"1", u"0", u"0", u"VERTICAL", 2, false, false, kJustificationListId, false,
       true},
      {"center with a vertical style", u"5", u"1", u"0", u"0", u"VERTICAL", 3, false, true, 0, false, false},
  };
  MessageBoxes boxes;
  Run({[] { return ShowTab(kApplyTextOptions); },
       [&] {
         CTextTab& tab = TextTab();
         OpenDialog().m_liveApply = 0;
         for (const CheckCase& c : cases) {
           SCOPED_TRACE(c.name);
           tab.m_textStyleCombo.SetCurSel(tab.m_textStyleCombo.FindStringExact(-1, c.style));
           tab.m_justificationCombo.SetCurSel(c.justification);
           tab.m_heightEdit.SetWindowText(c.height);
           tab.m_heightEdit.EnableWindow(c.heightDisabled ? FALSE : TRUE);
           tab.m_widthFactorEdit.SetWindowText(c.widthFactor);
           tab.m_obliqueEdit.SetWindowText(c.oblique);
           tab.m_rotationEdit.SetWindowText(c.rotation);
           // Set to -1 so that what an earlier accepted case stored cannot pass for this one's
           // result; a refusal has to leave them alone.
           tab.m_horzMode = tab.m_vertMode = tab.m_attachment = -1;
           // Drops alerts raised before the check, so that the count below belongs to ValidateAll.
           ky::ed::editorTranscript().takeAlerts();
           EXPECT_EQ(tab.ValidateAll(), c.valid);
           // The flag has to be down again after a refusal as well; while it is up, an edit losing
           // the focus writes nothing.
           EXPECT_FALSE(tab.m_validating);
           if (c.focusId != 0) {
             EXPECT_EQ(CWnd::GetFocus(), tab.GetDlgItem(c.focusId));
           }
           std::vector<std::u16string> alerts = ky::ed::editorTranscript().takeAlerts();
           EXPECT_EQ(alerts.size(), c.obliqueAlert ? 1u : 0u);
           std::vector<std::u16string> messages = boxes.Take();
           EXPECT_EQ(messages.size(), c.verticalMessage ? 1u : 0u);
           // Only an accepted justification becomes the tab's.
           const JustificationEntry& entry = kJustificationTable[c.justification];
           bool accepted = c.valid;
           EXPECT_EQ(tab.m_horzMode, accepted ? entry.horzMode : -1);
           EXPECT_EQ(tab.m_attachment, accepted ? entry.attachment : -1);
         }
         return Click(IDCANCEL);
       }});
}

// A style the list leaves out stays the record's through everything but the user's own pick.
TEST_F(TextTabTest, AnUnlistedStyleStaysUntilTheUserPicksAnother) {
  KyDbObjectId shapesId;
  {
    KyDbTextStyleTable* pTable = nullptr;
    ASSERT_EQ(Database().getSymbolTable(pTable, KyDb::kForWrite), Qarn::eOk);
    auto* pStyle = new KyDbTextStyleTableRecord();
    pStyle->setName(u"SHAPES");
    // The shape-file flag keeps the style out of the list, which is why the combo box later shows
    // no selection.
    pStyle->setIsShapeFile(true);
    ASSERT_EQ(pTable->add(shapesId, pStyle), Qarn::eOk);
    pStyle->close();
    pTable->close();
    KyDbAttribute* pTitle = nullptr;
    ASSERT_EQ(kydbOpenKyDbObject(pTitle, m_titleId, KyDb::kForWrite), Qarn::eOk);
    pTitle->setTextStyle(shapesId);
    pTitle->close();
  }
  Run({[] { return ShowTab(kApplyTextOptions); },
       [&] {
         CTextTab& tab = TextTab();
         EXPECT_EQ(tab.m_textStyleCombo.GetCurSel(), CB_ERR);
         EXPECT_EQ(tab.m_textStyleId, shapesId);
         // Refilling the controls as the program does, with live writing off, must not replace the
         // style id with the empty selection.
         OpenDialog().m_liveApply = 0;
         OpenDialog().ShowCurrentRecord();
         OpenDialog().m_liveApply = 1;
         EXPECT_EQ(tab.m_textStyleId, shapesId);
         EXPECT_TRUE(tab.ValidateJustification());
         // Checking this box is a user's change but not a pick of a style, so the next step still
         // expects SHAPES.
         return On(ActionKind::Check, tab.m_backwardsCheck);
       },
       [&] {
         EXPECT_EQ(TextTab().m_textStyleId, shapesId);
         ky::UserAction choose = On(ActionKind::Choose, TextTab().m_textStyleCombo);
         choose.text = u"NARROW";
         return choose;
       },
       [&] {
         EXPECT_EQ(TextTab().m_textStyleId, StyleId(u"NARROW"));
         return Click(IDCANCEL);
       }});
}

// Escape closes through Cancel, and the edit that loses the focus on the way writes nothing.
TEST_F(TextTabTest, EscapeWhileTypingClosesWithoutWriting) {
  int before = 0;
  // Escape is the last step: it closes the dialog itself, so no click on Cancel follows.
  Run({[] { return ShowTab(kApplyTextOptions); },
       [&] {
         // Read once the tab is showing, so that flushes from opening the dialog are not counted.
         before = Flushes();
         return TypeInto(TextTab().m_obliqueEdit, u"9");
       },
       [] { return Press(TextTab().m_obliqueEdit, "ESC"); }});
  EXPECT_EQ(Flushes(), before);
}

// Focus leaving an edit commits it, except while the dialog closes, while a check moves the
// focus, or while the program fills the controls.
TEST_F(TextTabTest, AnEditLosingTheFocusWritesOnlyWhenTheUserLeavesIt) {
  struct Case {
    const char* name;
    bool closing;
    bool validating;
    int liveApply;
    int writes;
  };
  const Case cases[] = {{"leaving", false, false, 1, 1},
                        {"closing", true, false, 1, 0},
                        {"checking", false, true, 1, 0},
                        {"filling", false, false, 0, 0}};
  Run({[] { return ShowTab(kApplyTextOptions); },
       [&] {
         CEAttEdit& dialog = OpenDialog();
         CTextTab& tab = TextTab();
         for (const Case& c : cases) {
           SCOPED_TRACE(c.name);
           tab.m_heightEdit.SetFocus();
           dialog.m_closing = c.closing;
           tab.m_validating = c.validating;
           dialog.m_liveApply = c.liveApply;
           // Read only after the focus is on the height edit. From the second case on, that move
           // takes the focus from the rotation edit while the previous case's flags still hold,
           // and after "leaving" it can cause a write of its own.
           int before = Flushes();
           tab.m_rotationEdit.SetFocus();
           EXPECT_EQ(Flushes() - before, c.writes);
         }
         // The flags go back to their normal state, so that Cancel closes the dialog as usual.
         dialog.m_closing = false;
         tab.m_validating = false;
         dialog.m_liveApply = 1;
         return Click(IDCANCEL);
       }});
}

// Showing a record marks nothing; typing marks only its own edit's bit, once.
TEST_F(TextTabTest, TypingMarksOnlyTheTypedEdit) {
  Run({[] {
         EXPECT_EQ(OpenDialog().m_textEdits, 0);
         // NOTES is the multi-line attribute; showing it refills the edits, which must not count
         // as typing.
         ky::UserAction choose = On(ActionKind::Choose, OpenDialog().m_attTab.m_attList);
         choose.text = u"NOTES";
         return choose;
       },
       [] { return ShowTab(kApplyTextOptions); },
       [] {
         EXPECT_EQ(OpenDialog().m_textEdits, 0);
         return TypeInto(TextTab().m_boundaryWidthEdit, u"4");
       },
       [] { return TypeInto(TextTab().m_boundaryWidthEdit, u"5"); },
       [] {
         // Compares the whole mask, so a bit set for any other edit fails too, and typing a second
         // time must leave the same value.
         EXPECT_EQ(OpenDialog().m_textEdits, kTextEditBoundaryWidth);
         return Click(IDCANCEL);
       }});
}

}  // namespace
