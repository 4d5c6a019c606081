/*
 * Follows dialogs from creation to their end, modeless through Create and modal through DoModal.
 * BoundDialog ties two controls to members in its data exchange and notes in OnInitDialog what was
 * already true at that moment, so the tests can check the order of events after the dialog has
 * gone. Modal runs take their input from the current input source, which is asked when the loop
 * has to wait.
 */
#include "tests/host/win/WinTestFixture.h"

namespace ky::win::test {
namespace {

class BoundDialog : public CDialog {
 public:
  BoundDialog() : CDialog(kFormTemplate) {}
  void DoDataExchange(CDataExchange* dx) override {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kEditA, m_edit);
    DDX_Control(dx, kList, m_list);
  }
  BOOL OnInitDialog() override {
    // The base call runs the data exchange that binds m_edit and m_list, so it has to come before
    // they are inspected.
    CDialog::OnInitDialog();
    boundAtInit = m_edit.m_hWnd != nullptr && m_list.m_hWnd != nullptr;
    ownerEnabledAtInit = m_owner && m_owner->IsWindowEnabled();
    if (endAtInit) EndDialog(IDABORT);
    return TRUE;
  }
  void OnCancel() override {
    cancelled = true;
    CDialog::OnCancel();
  }

  CEdit m_edit;
  CListCtrl m_list;
  CWnd* m_owner = nullptr;
  bool boundAtInit = false;
  // Starts as true so that a false result shows OnInitDialog really ran and found the owner
  // disabled.
  bool ownerEnabledAtInit = true;
  bool endAtInit = false;
  bool cancelled = false;
};

class CDialogTest : public WinTest {};

TEST_F(CDialogTest, DataExchangeBindsMembersBeforeInitialisationGoesOn) {
  BoundDialog dialog;
  ASSERT_TRUE(dialog.Create(kFormTemplate));
  EXPECT_TRUE(dialog.boundAtInit);
  EXPECT_EQ(CWnd::FromHandlePermanent(dialog.m_edit.m_hWnd), &dialog.m_edit);
  EXPECT_EQ(dialog.m_edit.GetDlgCtrlID(), kEditA);
  EXPECT_EQ(GetFocus(), dialog.m_edit.m_hWnd) << "TRUE from OnInitDialog focuses the first tab stop";
}

TEST_F(CDialogTest, ModalDialogDisablesItsOwnerWhileItRuns) {
  CDialog owner;
  openForm(owner);
  BoundDialog dialog;
  dialog.m_pParentWnd = &owner;
  dialog.m_owner = &owner;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_FALSE(dialog.ownerEnabledAtInit);
  EXPECT_TRUE(owner.IsWindowEnabled());
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  EXPECT_EQ(dialog.m_edit.m_hWnd, nullptr) << "bound controls go with the dialog";
}

TEST_F(CDialogTest, DialogEndedDuringInitialisationNeverWaits) {
  BoundDialog dialog;
  dialog.endAtInit = true;
  EXPECT_EQ(dialog.DoModal(), IDABORT);
  // EndDialog ran inside OnInitDialog, so DoModal must return without asking for input even once.
  EXPECT_TRUE(m_source.asked.empty());
}

TEST_F(CDialogTest, ClosingTheWindowEndsAsCancel) {
  BoundDialog dialog;
  m_source.actions.clear();
  class CloseSource : public ScriptedSource {
   public:
    std::optional<UserAction> next(Waiting waiting) override {
      // Closes the dialog on the first request only. The request is recorded afterwards, so asked
      // is still empty here the first time and a second request would post nothing.
      if (asked.empty()) PostMessage(activeModalDialog(), WM_CLOSE, 0, 0);
      asked.push_back(waiting);
      return wait(0);
    }
  } source;
  setCurrentInputSource(&source);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(dialog.cancelled);
  // One request means that the posted WM_CLOSE was enough to end the loop.
  EXPECT_EQ(source.asked.size(), 1u);
}

}  // namespace
}  // namespace ky::win::test
