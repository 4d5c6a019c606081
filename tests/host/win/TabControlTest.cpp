/*
 * Checks that a tab chosen by the user notifies the dialog, which may refuse the change, while a
 * change made by code stays silent; one test covers tool tips instead. The fixture attaches m_tabs
 * to the form's tab control and adds three tabs. Tests hand an action to performDialogAction,
 * which returns an empty string or the wording of what would have fitted, and then call pump()
 * before they look at the selection.
 */
#include "tests/host/win/WinTestFixture.h"

namespace ky::win::test {
namespace {

// Refuses to leave tab 0 while `locked` is set, as a tab with an invalid value may.
class TabbedForm : public CDialog {
 public:
  static const AFX_MSGMAP* GetThisMessageMap() {
    static const AFX_MSGMAP map =
        messageMap<TabbedForm, CDialog>(onNotify(TCN_SELCHANGING, kTabs, &TabbedForm::OnChanging));
    return &map;
  }
  const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); }
  // A nonzero result keeps the current tab; 0 lets the change go ahead.
  void OnChanging(NMHDR*, LRESULT* result) { *result = locked; }
  BOOL locked = FALSE;
};

class TabControlTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    openForm(m_dialog);
    // Possible only after openForm, which creates the control's window.
    m_tabs.SubclassWindow(item(kTabs));
    for (const char16_t* caption : {u"Attribute", u"Text Options", u"Properties"})
      m_tabs.InsertItem(m_tabs.GetItemCount(), caption);
  }
  // No target is given, so the control has to be found from the form passed to
  // performDialogAction.
  UserAction selectTab(int index) {
    UserAction made = action(ActionKind::SelectTab, nullptr);
    made.index = index;
    return made;
  }
  TabbedForm m_dialog;
  CTabCtrl m_tabs;
};

TEST_F(TabControlTest, ChoiceByTheUserNotifiesAndCodeDoesNot) {
  EXPECT_EQ(m_tabs.GetCurSel(), 0);
  MessageLog log;
  // SetCurSel returns the tab selected before, which is 0.
  EXPECT_EQ(m_tabs.SetCurSel(1), 0);
  EXPECT_TRUE(ExpectSequence(log, {}, "TCM_SETCURSEL"));
  ASSERT_EQ(performDialogAction(m_form, selectTab(2)), "");
  pump();
  EXPECT_TRUE(ExpectSequence(log,
                             {{WM_NOTIFY, kDialog, TCN_SELCHANGING, kTabs}, {WM_NOTIFY, kDialog, TCN_SELCHANGE, kTabs}},
                             "choosing tab 2"));
  EXPECT_EQ(m_tabs.GetCurSel(), 2);
  EXPECT_EQ(performDialogAction(m_form, selectTab(5)), "a tab of the tab control");
}

// A script names a tab by its index or by its caption, in any case.
TEST_F(TabControlTest, ATabIsChosenByItsCaption) {
  // The rows build on each other: "Layers" fits no caption, so the selection stays at 1, where the
  // row before left it.
  const struct {
    std::u16string caption;
    int selected;
    std::string refusal;
  } kCases[] = {{u"Properties", 2, ""}, {u"text options", 1, ""}, {u"Layers", 1, "a tab of the tab control"}};
  for (const auto& c : kCases) {
    // -1 names no tab, which leaves the choice to the caption.
    UserAction choice = selectTab(-1);
    choice.text = c.caption;
    EXPECT_EQ(performDialogAction(m_form, choice), c.refusal);
    pump();
    EXPECT_EQ(m_tabs.GetCurSel(), c.selected);
  }
}

TEST_F(TabControlTest, SelChangingCanKeepTheTab) {
  m_dialog.locked = TRUE;
  MessageLog log;
  performDialogAction(m_form, selectTab(1));
  pump();
  // A refused change stops after the question: no TCN_SELCHANGE follows.
  EXPECT_TRUE(ExpectSequence(log, {{WM_NOTIFY, kDialog, TCN_SELCHANGING, kTabs}}, "a refused change"));
  EXPECT_EQ(m_tabs.GetCurSel(), 0);
}

TEST_F(TabControlTest, ToolTipsKeepTextAndWidthPerControl) {
  CToolTipCtrl tips;
  ASSERT_TRUE(tips.Create(&m_dialog));
  CWnd* edit = m_dialog.GetDlgItem(kEditA);
  tips.AddTool(edit, u"first");
  // The new text is given as a string id and replaces "first" in the same tool, so the count below
  // stays 1.
  tips.UpdateTipText(kGreetingString, edit);
  // The return value is the width set before, and -1 means there was none.
  EXPECT_EQ(tips.SetMaxTipWidth(32767), -1);
  CString text;
  tips.GetText(text, edit);
  EXPECT_EQ(text, CString(u"Hello"));
  EXPECT_EQ(tips.GetMaxTipWidth(), 32767);
  EXPECT_EQ(tips.GetToolCount(), 1);
}

}  // namespace
}  // namespace ky::win::test
