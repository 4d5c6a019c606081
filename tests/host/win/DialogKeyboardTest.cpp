/*
 * Checks how a dialog turns keys into commands and moves the focus between its controls. Keys go
 * in as user actions, and after pumping a test looks at the message log, the recorded commands or
 * the focus. A child page has its tab stops merged into those of its dialog, and Enter inside it
 * reaches the default button of the dialog.
 */
#include "tests/host/win/WinTestFixture.h"

namespace ky::win::test {
namespace {

class DialogKeyboardTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    openForm(m_dialog);
  }
  // A dialog that only records its commands, so that Enter and Escape do not end it.
  class Form : public CDialog {
   public:
    // Does not call the base, which would end the dialog after the first key and leave no form for
    // the cases that follow.
    void OnOK() override { commands.push_back(IDOK); }
    void OnCancel() override { commands.push_back(IDCANCEL); }
    std::vector<int> commands;
  } m_dialog;
};

// One key press: the control that has the focus, the key, and the messages the dialog should then
// get.
struct KeyCase {
  const char* name;
  int focus;
  const char* key;
  std::vector<Msg> expected;
};

// Enter follows the focus only when a push button has it; from an edit it goes to the default
// button. Escape gives IDCANCEL whichever control has the focus.
const KeyCase kKeyCases[] = {
    {"Enter in an edit presses the default button", kEditA, "ENTER", {{WM_COMMAND, kDialog, BN_CLICKED, IDOK}}},
    {"Ctrl+Enter in an edit too", kEditA, "CTRL+ENTER", {{WM_COMMAND, kDialog, BN_CLICKED, IDOK}}},
    {"Enter on a push button presses that button", IDCANCEL, "ENTER", {{WM_COMMAND, kDialog, BN_CLICKED, IDCANCEL}}},
    {"Escape anywhere is IDCANCEL", kList, "ESC", {{WM_COMMAND, kDialog, BN_CLICKED, IDCANCEL}}},
    {"Escape in a combo box", kCombo, "ESC", {{WM_COMMAND, kDialog, BN_CLICKED, IDCANCEL}}},
};

TEST_F(DialogKeyboardTest, EnterAndEscapeBecomeTheDialogsCommands) {
  for (const KeyCase& c : kKeyCases) {
    // The focus is set before the log exists, so the notifications of this move are not recorded.
    SetFocus(item(c.focus));
    MessageLog log;
    log.ignoreNotification(EN_KILLFOCUS);
    ASSERT_EQ(performDialogAction(m_form, key(c.key)), "") << c.name;
    pump();
    EXPECT_TRUE(ExpectSequence(log, c.expected, c.name));
  }
  // All cases run on the same form, so the commands add up to one entry per case, in table order.
  EXPECT_EQ(m_dialog.commands, (std::vector<int>{IDOK, IDOK, IDCANCEL, IDCANCEL, IDCANCEL}));
}

TEST_F(DialogKeyboardTest, EnterDoesNothingWhenTheDefaultButtonIsDisabled) {
  EnableWindow(item(IDOK), FALSE);
  SetFocus(item(kEditA));
  performDialogAction(m_form, key("ENTER"));
  pump();
  EXPECT_TRUE(m_dialog.commands.empty());
}

TEST_F(DialogKeyboardTest, TabVisitsVisibleEnabledTabStopsInOrderAndWraps) {
  std::vector<HWND> visited;
  HWND at = item(kEditA);
  // Each result is the start of the next step. There are eight stops, so step 8 is back at kEditA
  // and step 9 repeats kEditB, which proves the wrap.
  for (int i = 0; i < 9; ++i) visited.push_back(at = GetNextDlgTabItem(m_form, at, FALSE));
  std::vector<HWND> expected{item(kEditB), item(kCombo),   item(kList),  item(kCheck), item(kRich),
                             item(IDOK),   item(IDCANCEL), item(kEditA), item(kEditB)};
  EXPECT_EQ(visited, expected);
  SetFocus(item(IDCANCEL));
  performDialogAction(m_form, key("TAB"));
  pump();
  EXPECT_EQ(GetFocus(), item(kEditA));
}

TEST_F(DialogKeyboardTest, DisablingTheFocusedControlTakesTheFocusAway) {
  SetFocus(item(kEditA));
  MessageLog log;
  EnableWindow(item(kEditA), FALSE);
  EXPECT_TRUE(ExpectSequence(log, {{WM_COMMAND, kDialog, EN_KILLFOCUS, kEditA}}, "disabling the focused edit"));
  // The focus is not handed to another control, so a caller that wants one focused must do that
  // itself.
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(DialogKeyboardTest, ChildPageTakesPartInItsDialogsKeyboardInterface) {
  class Page : public CDialog {
   public:
    void OnOK() override { commands.push_back(IDOK); }
    std::vector<int> commands;
  } page;
  // The page is created as a child of a dialog that is already open and has the focus in kEditA.
  ASSERT_TRUE(page.Create(kPageTemplate, &m_dialog));
  HWND pageEdit = ::GetDlgItem(page.m_hWnd, kPageEdit);
  EXPECT_EQ(GetFocus(), item(kEditA)) << "a page created later does not take the focus";
  // The edit of the page follows the last button of the dialog, and after it the order wraps to
  // kEditA.
  EXPECT_EQ(GetNextDlgTabItem(m_form, item(IDCANCEL), FALSE), pageEdit);
  EXPECT_EQ(GetNextDlgTabItem(m_form, pageEdit, FALSE), item(kEditA));
  SetFocus(pageEdit);
  performDialogAction(m_form, key("ENTER"));
  pump();
  EXPECT_EQ(m_dialog.commands, std::vector<int>{IDOK}) << "Enter in a page presses the dialog's default button";
  // The page has its own OnOK, so an empty list shows that Enter was not handled there.
  EXPECT_TRUE(page.commands.empty());
}

}  // namespace
}  // namespace ky::win::test
