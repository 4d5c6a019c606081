/*
 * Checks which handler a message reaches when a dialog class, its base and the control itself
 * could all take it. Handlers append a line to a shared call list, and the tests compare that list
 * with the expected order. Maps are searched from the most derived class to the base, and within
 * one map the first matching entry wins. A last test checks that C++ objects lose their handles
 * when their windows are destroyed.
 */
#include "tests/host/win/WinTestFixture.h"

namespace ky::win::test {
namespace {

// Shared by all handlers here, so SetUp clears it, and a test that loops must clear it again for
// each round.
std::vector<std::string> g_calls;

class BaseForm : public CDialog {
 public:
  static const AFX_MSGMAP* GetThisMessageMap() {
    // Built on the first call and kept for the life of the program, so the returned pointer stays
    // valid.
    static const AFX_MSGMAP map =
        messageMap<BaseForm, CDialog>(onBnClicked(kCheck, &BaseForm::OnBaseCheck),
                                      onEnChange(kEditA, &BaseForm::OnBaseChange), onWmTimer(&BaseForm::OnBaseTimer));
    return &map;
  }
  const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); }
  void OnBaseCheck() { g_calls.push_back("base check"); }
  void OnBaseChange() { g_calls.push_back("base change"); }
  void OnBaseTimer(UINT_PTR id) { g_calls.push_back("base timer " + std::to_string(id)); }
};

class DerivedForm : public BaseForm {
 public:
  static const AFX_MSGMAP* GetThisMessageMap() {
    // Order matters in this map. The range covers kEditA and kEditB, so its entry takes EN_CHANGE
    // of kEditA before the single entry below and before the one in BaseForm. The IDOK entry shows
    // that a derived map may name a method of the base.
    static const AFX_MSGMAP map = messageMap<DerivedForm, BaseForm>(
        onControlRange(EN_CHANGE, kEditA, kEditB, &DerivedForm::OnAnyChange),
        onEnChange(kEditA, &DerivedForm::OnChangeA), onBnClicked(IDOK, &BaseForm::OnBaseCheck));
    return &map;
  }
  const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); }
  void OnAnyChange(UINT id) { g_calls.push_back("derived change " + std::to_string(id)); }
  void OnChangeA() { g_calls.push_back("never: the range entry comes first"); }
};

// A check box that handles its own clicks; the _EX form lets the parent hear of them too.
class SelfCheckingBox : public CButton {
 public:
  explicit SelfCheckingBox(bool passOn) : m_passOn(passOn) {}
  static const AFX_MSGMAP* GetThisMessageMap() {
    static const AFX_MSGMAP map =
        messageMap<SelfCheckingBox, CButton>(onControlReflectEx(BN_CLICKED, &SelfCheckingBox::OnClicked));
    return &map;
  }
  const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); }
  BOOL OnClicked() {
    g_calls.push_back("box itself");
    // FALSE lets the notification go on to the parent, TRUE ends it at the box.
    return m_passOn ? FALSE : TRUE;
  }

 private:
  bool m_passOn;
};

class CWndDispatchTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    g_calls.clear();
    openForm(m_form);
  }
  DerivedForm m_form;
};

TEST_F(CWndDispatchTest, MostDerivedMapFirstThenTheBaseInDeclarationOrder) {
  SetWindowText(item(kEditA), u"x");
  SetWindowText(item(kEditB), u"y");
  // DerivedForm has no entry for the check box, so the search goes on to the map of BaseForm.
  SendMessage(item(kCheck), BM_CLICK, 0, 0);
  SendMessage(item(IDOK), BM_CLICK, 0, 0);
  SetTimer(m_form.m_hWnd, 4, 10, nullptr);
  // Moves the clock by the full interval of 10, which makes the timer due before the queue is
  // pumped.
  advance(10);
  pump();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"derived change 1001", "derived change 1002", "base check", "base check",
                                               "base timer 4"}));
}

TEST_F(CWndDispatchTest, ReflectedNotificationReachesTheControlFirst) {
  for (bool passOn : {false, true}) {
    g_calls.clear();
    SelfCheckingBox box(passOn);
    ASSERT_TRUE(box.SubclassDlgItem(kCheck, &m_form));
    SendMessage(item(kCheck), BM_CLICK, 0, 0);
    std::vector<std::string> expected{"box itself"};
    if (passOn) expected.push_back("base check");
    EXPECT_EQ(g_calls, expected) << (passOn ? "passing on" : "keeping it");
    // The box dies at the end of this round and the next round subclasses the same window, so the
    // window has to be let go first.
    box.UnsubclassWindow();
  }
}

TEST_F(CWndDispatchTest, ObjectsFollowTheirWindows) {
  CEdit edit;
  HWND hwnd = item(kEditB);
  ASSERT_TRUE(edit.SubclassWindow(hwnd));
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), &edit);
  EXPECT_EQ(m_form.GetDlgItem(kEditB), &edit);
  // No object was attached to kEditA, so GetDlgItem supplies a temporary one. It is not in the
  // permanent map, as the next check shows.
  CWnd* temporary = m_form.GetDlgItem(kEditA);
  ASSERT_NE(temporary, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(item(kEditA)), nullptr);
  m_form.DestroyWindow();
  EXPECT_EQ(edit.m_hWnd, nullptr) << "destroying the window detaches its object";
  EXPECT_EQ(m_form.m_hWnd, nullptr);
  EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
}  // namespace ky::win::test
