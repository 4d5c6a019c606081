/*
 * Checks a drop-down list's selection, search, item data, typed characters and painting. The
 * fixture attaches a CComboBox to the form's control and fills it with three entries, whose
 * positions the tests use as fixed numbers. A choice by the user must notify the dialog while a
 * selection made by code must not, so the message log is compared in both cases.
 */
#include "tests/host/win/WinTestFixture.h"

namespace ky::win::test {
namespace {

class ComboBoxControlTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    openForm(m_dialog);
    m_combo.SubclassWindow(item(kCombo));
    // The entries must keep this order: Standard is 0, Annotative 1 and Größe 2.
    for (const char16_t* entry : {u"Standard", u"Annotative", u"Größe"}) m_combo.AddString(entry);
  }
  CDialog m_dialog;
  CComboBox m_combo;
};

TEST_F(ComboBoxControlTest, SelectionByCodeRaisesNothing) {
  MessageLog log;
  EXPECT_EQ(m_combo.SetCurSel(1), 1);
  // Index 7 is past the last entry, so the call reports an error, and that too without a
  // notification.
  EXPECT_EQ(m_combo.SetCurSel(7), CB_ERR);
  m_combo.ResetContent();
  EXPECT_TRUE(ExpectSequence(log, {}, "CB_SETCURSEL and CB_RESETCONTENT"));
  EXPECT_EQ(m_combo.GetCurSel(), CB_ERR);
}

TEST_F(ComboBoxControlTest, ChoiceByTheUserRaisesSelChange) {
  MessageLog log;
  ASSERT_EQ(performDialogAction(m_form, choose(item(kCombo), 2)), "");
  pump();
  // The focus starts in the edit, so its loss is logged first. The selection change arrives before
  // the list reports the end of the choice and closes.
  EXPECT_TRUE(ExpectSequence(log,
                             {{WM_COMMAND, kDialog, EN_KILLFOCUS, kEditA},
                              {WM_COMMAND, kDialog, CBN_SETFOCUS, kCombo},
                              {WM_COMMAND, kDialog, CBN_DROPDOWN, kCombo},
                              {WM_COMMAND, kDialog, CBN_SELCHANGE, kCombo},
                              {WM_COMMAND, kDialog, CBN_SELENDOK, kCombo},
                              {WM_COMMAND, kDialog, CBN_CLOSEUP, kCombo}},
                             "choosing entry 2"));
  CString text;
  m_combo.GetWindowText(text);
  EXPECT_EQ(text, CString(u"Größe"));
}

// The search begins at the entry after `start`, so -1 begins at the top; `exact` asks for the
// whole entry instead of its beginning.
struct FindCase {
  const char16_t* text;
  int start;
  bool exact;
  int found;
};

// "GRÖSSE" has six letters and must match the five of "Größe", so ignoring case has to treat ß as
// SS rather than compare letter by letter. "standard" from 0 looks at entries 1 and 2 first and
// comes back round to 0.
const FindCase kFindCases[] = {
    {u"standard", -1, true, 0}, {u"GRÖSSE", -1, true, 2},  {u"Ann", -1, true, CB_ERR},
    {u"Ann", -1, false, 1},     {u"standard", 0, true, 0}, {u"", -1, false, 0},
};

TEST_F(ComboBoxControlTest, FindStringIgnoresCaseAndWrapsAround) {
  for (const FindCase& c : kFindCases) {
    int found = c.exact ? m_combo.FindStringExact(c.start, c.text) : m_combo.FindString(c.start, c.text);
    EXPECT_EQ(found, c.found) << ky::win::toUtf8(c.text) << " from " << c.start;
  }
}

TEST_F(ComboBoxControlTest, ItemDataFollowsItsEntry) {
  m_combo.SetItemData(1, 42);
  // The insertion moves Annotative from 1 to 2, and its number 42 must move along.
  m_combo.InsertString(0, u"First");
  EXPECT_EQ(m_combo.GetItemData(2), 42u);
  EXPECT_EQ(m_combo.GetCount(), 4);
}

// A typed character chooses the next entry that starts with it, ignoring case and wrapping, and
// tells the dialog as a choice does; a character no entry starts with changes nothing.
TEST_F(ComboBoxControlTest, ATypedCharacterChoosesTheNextEntryStartingWithIt) {
  // A second entry with an s, in lower case at index 3, gives the typed S two entries to go
  // between.
  m_combo.AddString(u"size");
  m_combo.SetCurSel(0);
  MessageLog log;
  SendMessage(item(kCombo), WM_CHAR, u'g', 0);
  EXPECT_EQ(m_combo.GetCurSel(), 2);
  EXPECT_TRUE(ExpectSequence(log, {{WM_COMMAND, kDialog, CBN_SELCHANGE, kCombo}}, "a typed g"));
  SendMessage(item(kCombo), WM_CHAR, u'S', 0);
  EXPECT_EQ(m_combo.GetCurSel(), 3) << "the next entry with an s, not the first";
  SendMessage(item(kCombo), WM_CHAR, u'S', 0);
  EXPECT_EQ(m_combo.GetCurSel(), 0) << "past the last, the first";
  // The two typed S have logged selection changes of their own, which must not count against the
  // x.
  log.clear();
  SendMessage(item(kCombo), WM_CHAR, u'x', 0);
  EXPECT_EQ(m_combo.GetCurSel(), 0);
  EXPECT_TRUE(ExpectSequence(log, {}, "a typed x"));
}

// The closed list shows its drop-down button, so that a picture tells it from an edit box: a
// button face at the right end with the arrow drawn in the button text's color.
TEST_F(ComboBoxControlTest, PaintingDrawsTheDropDownButtonAtTheRightEnd) {
  m_combo.SetCurSel(0);
  paintPending();
  RECT client;
  GetClientRect(item(kCombo), &client);
  bool face = false;
  bool arrow = false;
  for (const DrawOp& op : item(kCombo)->painted->ops()) {
    // Fills that start left of the last 17 pixels belong to the rest of the box. The two flags
    // collect the colors in whatever order the button's parts are painted.
    if (op.kind != DrawKind::Fill || op.rect.left < client.right - 17) continue;
    face = face || op.color == GetSysColor(COLOR_BTNFACE);
    arrow = arrow || op.color == GetSysColor(COLOR_BTNTEXT);
  }
  EXPECT_TRUE(face);
  EXPECT_TRUE(arrow);
}

}  // namespace
}  // namespace ky::win::test
