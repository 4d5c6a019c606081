/*
 * Runs a dialog whose tab control holds two child pages and follows selection, closing and
 * resizing from the main dialog to the pages. The tabs are added while the dialog initializes,
 * after the tab control is bound. Most tests drive a modeless dialog by messages; the last runs it
 * modal, with an input source standing in for the user.
 */
#include "host/ui/VuUiTabMainDialog.h"

#include <gtest/gtest.h>

#include "host/win/InputSource.h"
#include "tests/host/ui/UiTestSupport.h"

namespace ky::ui {
namespace {

class Page : public CKyUiTabChildDialog {
 public:
  Page() : CKyUiTabChildDialog(nullptr, test::testResources()) {}
  void OnMainDialogOK() override { ++okCalls; }
  void OnMainDialogCancel() override { ++cancelCalls; }
  int okCalls = 0;
  int cancelCalls = 0;
};

class TabDialog : public CKyUiTabMainDialog {
 public:
  TabDialog() : CKyUiTabMainDialog(test::kTestDialog) {}
  void DoDataExchange(CDataExchange* dx) override {
    CKyUiTabMainDialog::DoDataExchange(dx);
    DDX_Control(dx, 1023, tabs);
  }
  BOOL OnInitDialog() override {
    // The base call binds `tabs` first, and AddTab needs that control. The first title comes from
    // string resource 26, the second is given as text. The second page is not tried if the first
    // fails, and `added` then stays false.
    CKyUiTabMainDialog::OnInitDialog();
    added = AddTab(0, 26u, test::kTestPage, &first) && AddTab(1, _T("Second"), test::kTestPage, &second);
    return TRUE;
  }
  CVuUiTab tabs;
  Page first;
  Page second;
  bool added = false;
};

// Looks at the page's own style bit. IsWindowVisible would also ask the parents, and the dialog is
// never shown in the modeless tests.
bool shown(const CWnd& page) { return page.GetSafeHwnd() && (page.GetStyle() & WS_VISIBLE); }

TEST(VuUiTabMainDialog, OnlyTheActiveTabsPageIsVisible) {
  TabDialog dialog;
  test::Modeless window(dialog);
  ASSERT_TRUE(window.created());
  ASSERT_TRUE(dialog.added);
  EXPECT_EQ(dialog.GetTab(), &dialog.tabs);
  EXPECT_EQ(dialog.tabs.GetItemCount(), 2);
  EXPECT_EQ(dialog.tabs.GetActiveTab(), 0);
  // The tab control, not the dialog, is the parent window of a page; the way back to the dialog is
  // GetMainDialog.
  EXPECT_EQ(dialog.first.GetParent(), static_cast<CWnd*>(&dialog.tabs));
  EXPECT_EQ(dialog.first.GetMainDialog(), &dialog);
  EXPECT_TRUE(shown(dialog.first));
  EXPECT_FALSE(shown(dialog.second));

  EXPECT_TRUE(dialog.tabs.SetActiveTab(1));
  EXPECT_EQ(dialog.tabs.GetActiveTab(), 1);
  EXPECT_FALSE(shown(dialog.first));
  EXPECT_TRUE(shown(dialog.second));

  // A bare message goes past SetActiveTab, yet the visible page must still follow the selection.
  dialog.tabs.SendMessage(TCM_SETCURSEL, 0);
  EXPECT_TRUE(shown(dialog.first));
  EXPECT_FALSE(shown(dialog.second));
  EXPECT_FALSE(dialog.tabs.SetActiveTab(2));
}

TEST(VuUiTabMainDialog, ClosingLetsEveryPageFinish) {
  struct Case {
    UINT command;
    int ok;
    int cancel;
  };
  const Case cases[] = {{IDOK, 1, 0}, {IDCANCEL, 0, 1}};
  for (const Case& c : cases) {
    // Closing uses up a dialog, so each case gets a new one with counters at zero. The second page
    // is counted too, although its tab was never chosen.
    TabDialog dialog;
    test::Modeless window(dialog);
    ASSERT_TRUE(window.created());
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(c.command, BN_CLICKED), 0);
    EXPECT_EQ(dialog.first.okCalls, c.ok);
    EXPECT_EQ(dialog.second.okCalls, c.ok);
    EXPECT_EQ(dialog.first.cancelCalls, c.cancel);
    EXPECT_EQ(dialog.second.cancelCalls, c.cancel);
  }
}

TEST(VuUiTabMainDialog, OkAndCancelReachingAPageAreTheMainDialogs) {
  TabDialog dialog;
  test::Modeless window(dialog);
  ASSERT_TRUE(window.created());
  // The command goes to the hidden second page, and the first page's counter shows that it reached
  // the main dialog. The second page's window must remain, so the page has not closed itself.
  dialog.second.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_EQ(dialog.first.cancelCalls, 1);
  EXPECT_TRUE(dialog.second.GetSafeHwnd());
}

TEST(VuUiTabMainDialog, PagesFollowTheTabControlWhenTheDialogIsResized) {
  TabDialog dialog;
  test::Modeless window(dialog);
  ASSERT_TRUE(window.created());
  // The layouts work as a chain: the dialog stretches the tab control by 40, the page follows the
  // tab's area, and the page's own rule widens its edit by the same 40.
  const KyUiControlProperty mainTable[] = {{1023, KYUI_STRETCHXY, 100}};
  const KyUiControlProperty pageTable[] = {{1100, KYUI_STRETCHX, 100}};
  ASSERT_TRUE(dialog.SetControlProperty(mainTable, 1));
  ASSERT_TRUE(dialog.first.SetControlProperty(pageTable, 1));
  CRect before;
  dialog.first.GetDlgItem(1100)->GetWindowRect(&before);

  CRect rect;
  dialog.GetWindowRect(&rect);
  dialog.MoveWindow(rect.left, rect.top, rect.Width() + 40, rect.Height() + 20, TRUE);
  CRect after;
  dialog.first.GetDlgItem(1100)->GetWindowRect(&after);
  EXPECT_EQ(after.Width(), before.Width() + 40);
  CRect page;
  dialog.first.GetClientRect(&page);
  CRect area;
  dialog.tabs.GetClientRect(&area);
  // AdjustRect with FALSE reduces the control's rectangle to the area left for a page, which is
  // what the page must fill.
  dialog.tabs.AdjustRect(FALSE, &area);
  EXPECT_EQ(page.Width(), area.Width());
}

// A person who chooses the second tab, then presses OK; it notes what the dialog shows between.
class ChooseTabThenOk : public InputSource {
 public:
  explicit ChooseTabThenOk(TabDialog& dialog) : m_dialog(dialog) {}
  std::optional<UserAction> next(Waiting) override {
    UserAction action;
    // Each call hands out one action and moves on a step. By the second call the tab choice has
    // been handled, so that is the moment to note which page is visible. After the click there is
    // nothing more to give.
    switch (m_step++) {
      case 0:
        action.kind = ActionKind::SelectTab;
        action.index = 1;
        return action;
      case 1:
        secondShown = shown(m_dialog.second) && !shown(m_dialog.first);
        action.kind = ActionKind::Click;
        action.target = m_dialog.GetDlgItem(IDOK)->GetSafeHwnd();
        return action;
      default:
        return std::nullopt;
    }
  }
  // Keeps the reason an action could not be carried out, so that the test can print it if the
  // result is wrong.
  void unusable(const UserAction&, Waiting, std::string_view expected) override { problem = expected; }

  bool secondShown = false;
  std::string problem;

 private:
  TabDialog& m_dialog;
  int m_step = 0;
};

TEST(VuUiTabMainDialog, AUsersChoiceOfTabShowsItsPage) {
  TabDialog dialog;
  ChooseTabThenOk person(dialog);
  InputSource* previousSource = currentInputSource();
  // DoModal returns only when the dialog closes, so the source must be in place before it.
  // `person` is a local object, and the previous source is put back before it goes out of scope.
  setCurrentInputSource(&person);
  HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(test::testResources());
  INT_PTR result = dialog.DoModal();
  AfxSetResourceHandle(previous);
  setCurrentInputSource(previousSource);
  EXPECT_EQ(result, IDOK) << person.problem;
  EXPECT_TRUE(person.secondShown);
  EXPECT_EQ(dialog.second.okCalls, 1);
}

}  // namespace
}  // namespace ky::ui
