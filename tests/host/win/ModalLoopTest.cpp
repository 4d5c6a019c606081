/*
 * Runs dialogs through DoModal on scripted input and checks how they end, which handlers ran and
 * what was sent on the way. The modal loop asks the current input source for its next action, and
 * ResolvingSource turns the control id in that action into a window of the open dialog. When the
 * script has run out, the dialog is cancelled, so a run needs no closing action. ValueDialog keeps
 * a record of its calls, the applied values and the focus at cancel, which the tests read after
 * DoModal has returned.
 */
#include "tests/host/win/WinTestFixture.h"

namespace ky::win::test {
namespace {

// A dialog shaped like the editor's: a typed value is applied 350 ms after the last change
// unless key input for the box still waits, and a press on Cancel may be caught before it
// reaches the button.
class ValueDialog : public CDialog {
 public:
  explicit ValueDialog(bool catchCancelPress) : CDialog(kFormTemplate), m_catchCancelPress(catchCancelPress) {}

  static const AFX_MSGMAP* GetThisMessageMap() {
    static const AFX_MSGMAP map = messageMap<ValueDialog, CDialog>(onEnChange(kEditB, &ValueDialog::OnChangeValue),
                                                                   onWmTimer(&ValueDialog::OnTimer));
    return &map;
  }
  const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); }

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    ::SetFocus(::GetDlgItem(m_hWnd, kEditA));
    // FALSE keeps the focus set above. After TRUE the dialog manager would set the focus itself,
    // and the cancel tests rely on kEditA having it.
    return FALSE;
  }
  void OnOK() override { calls.push_back("OnOK"), CDialog::OnOK(); }
  void OnCancel() override {
    // Read before the base class ends the dialog, since ending it takes the focus away from the
    // edit.
    editFocusedAtCancel = ::GetFocus() == ::GetDlgItem(m_hWnd, kEditA);
    calls.push_back("OnCancel");
    if (m_endOnCancel) CDialog::OnCancel();
  }

  BOOL PreTranslateMessage(MSG* msg) override {
    // This runs before the press is dispatched, so the focus has not moved yet. Both msg->pt and
    // the button's rectangle are in screen coordinates, and TRUE keeps the press from reaching the
    // button.
    if (m_catchCancelPress && msg->message == WM_LBUTTONDOWN) {
      CRect cancel;
      GetDlgItem(IDCANCEL)->GetWindowRect(cancel);
      if (cancel.PtInRect(msg->pt)) return OnCancel(), TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
  }

  // Setting a timer with an id already in use starts it afresh, so "abc" with its three changes
  // leaves one timer that counts from the "c".
  void OnChangeValue() { SetTimer(1, 350, nullptr); }
  void OnTimer(UINT_PTR id) {
    MSG msg;
    // PM_NOREMOVE leaves the waiting key in the queue. The timer is not killed on this path, so it
    // fires again after another 350 ms and the value gets its next chance then.
    if (id != 1 || ::PeekMessage(&msg, ::GetDlgItem(m_hWnd, kEditB), WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE)) return;
    // A Windows timer repeats until killed. Without this the same value would be applied every 350
    // ms.
    KillTimer(1);
    CString value;
    GetDlgItemText(kEditB, value);
    applied.push_back(value);
  }

  std::vector<std::string> calls;
  std::vector<CString> applied;
  bool editFocusedAtCancel = false;
  bool m_endOnCancel = true;

 private:
  bool m_catchCancelPress;
};

// Carries the control's id in the target field, because the dialog's windows do not exist before
// DoModal. The number is no real handle and must pass through ResolvingSource::next before use.
UserAction onControl(UserAction action, int id) {
  action.target = reinterpret_cast<HWND>(static_cast<intptr_t>(id));
  return action;
}

class ResolvingSource : public ScriptedSource {
 public:
  std::optional<UserAction> next(Waiting waiting) override {
    std::optional<UserAction> action = ScriptedSource::next(waiting);
    // An action without a target, such as key("ESC"), goes through unchanged. The others are
    // looked up only now, when the dialog is open.
    if (action && action->target) {
      intptr_t id = reinterpret_cast<intptr_t>(action->target);
      action->target = findControl(activeModalDialog(), static_cast<int>(id));
    }
    return action;
  }
};

class ScriptedModalTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    setCurrentInputSource(&m_script);
  }
  INT_PTR run(ValueDialog& dialog, std::vector<UserAction> actions) {
    m_script.actions.assign(actions.begin(), actions.end());
    return dialog.DoModal();
  }
  ResolvingSource m_script;
};

TEST_F(ScriptedModalTest, ScriptedInputRunsTheDialogToItsEnd) {
  struct Case {
    const char* name;
    std::vector<UserAction> actions;
    INT_PTR result;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"typing, then a click on OK",
       {onControl(type(nullptr, u"hi"), kEditB), onControl(click(nullptr), IDOK)},
       IDOK,
       {"OnOK"}},
      {"Enter in an edit", {onControl(key("ENTER"), kEditB)}, IDOK, {"OnOK"}},
      {"Escape", {key("ESC")}, IDCANCEL, {"OnCancel"}},
      {"no input left: the dialog's own cancel", {}, IDCANCEL, {"OnCancel"}},
      {"an answer while a dialog waits", {answer("yes")}, IDCANCEL, {"OnCancel"}},
  };
  for (const Case& c : cases) {
    ValueDialog dialog(false);
    EXPECT_EQ(run(dialog, c.actions), c.result) << c.name;
    EXPECT_EQ(dialog.calls, c.calls) << c.name;
    EXPECT_EQ(m_script.asked.back(), Waiting::Dialog) << c.name;
  }
  // The script's records are not cleared between the cases, so this one refusal, from the "answer"
  // case, stands for all five runs.
  ASSERT_EQ(m_script.refused.size(), 1u);
  EXPECT_EQ(m_script.refused[0], "input to the dialog (click, type, key, choose, check, focus, tab or wait)");
}

TEST_F(ScriptedModalTest, DialogThatRefusesToCancelStillEndsWithoutInput) {
  ValueDialog dialog(false);
  dialog.m_endOnCancel = false;
  // OnCancel is called once and leaves the dialog open. The loop then ends it with IDCANCEL by
  // itself, which keeps an exhausted script from waiting for ever.
  EXPECT_EQ(run(dialog, {}), IDCANCEL);
  EXPECT_EQ(dialog.calls, std::vector<std::string>{"OnCancel"});
  EXPECT_TRUE(modalDialogs().empty());
}

TEST_F(ScriptedModalTest, TypedValueIsAppliedOnceAfterTheLastChangeHasRested) {
  ValueDialog dialog(false);
  std::vector<CString> appliedAtEnd;
  // The wait ends 1 ms before the timer is due, and OK closes the dialog without applying the
  // pending value.
  run(dialog, {onControl(type(nullptr, u"abc"), kEditB), wait(349), onControl(click(nullptr), IDOK)});
  EXPECT_TRUE(dialog.applied.empty()) << "349 ms after the last change nothing is written";
  ValueDialog later(false);
  // 1000 ms would hold two periods of 350 ms, so a single entry also shows that the timer was
  // stopped after the first.
  run(later, {onControl(type(nullptr, u"abc"), kEditB), wait(1000), onControl(click(nullptr), IDOK)});
  EXPECT_EQ(later.applied, std::vector<CString>{CString(u"abc")});
}

struct CancelPressCase {
  const char* name;
  bool catchCancelPress;
  std::vector<Msg> expected;
  bool editFocusedAtCancel;
};

// Either way the edit loses the focus: to the button when the press reaches it, or to the
// dialog inside EndDialog when the dialog cancels on the press itself.
const CancelPressCase kCancelPressCases[] = {
    {"the press reaches the button",
     false,
     {{WM_COMMAND, kDialog, EN_KILLFOCUS, kEditA}, {WM_COMMAND, kDialog, BN_CLICKED, IDCANCEL}},
     false},
    {"the dialog catches the press first", true, {{WM_COMMAND, kDialog, EN_KILLFOCUS, kEditA}}, true},
};

TEST_F(ScriptedModalTest, CancelPressedWhileAnEditHasTheFocus) {
  for (const CancelPressCase& c : kCancelPressCases) {
    ValueDialog dialog(c.catchCancelPress);
    // Created before DoModal, the log also hears the dialog being opened. The ignored codes keep
    // the notifications of that phase out of the comparison.
    MessageLog log;
    log.ignoreNotification(EN_UPDATE);
    log.ignoreNotification(EN_SETFOCUS);
    log.ignoreNotification(EN_CHANGE);
    EXPECT_EQ(run(dialog, {onControl(click(nullptr), IDCANCEL)}), IDCANCEL) << c.name;
    EXPECT_TRUE(ExpectSequence(log, c.expected, c.name));
    EXPECT_EQ(dialog.calls, std::vector<std::string>{"OnCancel"}) << c.name;
    EXPECT_EQ(dialog.editFocusedAtCancel, c.editFocusedAtCancel) << c.name;
  }
}

TEST_F(ScriptedModalTest, ActionsThatDoNotFitAreRefusedAndTheDialogCancels) {
  UserAction badWait = wait(-5);
  const std::pair<UserAction, const char*> cases[] = {
      {onControl(click(nullptr), kHiddenEdit), "a visible control"},
      {onControl(type(nullptr, u"x"), kDisabledButton), "an enabled control"},
      {onControl(choose(nullptr, 0), kEditA), "a combo box, list or tab control to choose in"},
      {onControl(choose(nullptr, 9), kCombo), "an entry of the combo box"},
      {onControl(action(ActionKind::Check, nullptr), IDOK), "a check box"},
      {key("F13"), "a key: ENTER, ESC, TAB, CTRL+ENTER, BACKSPACE, DELETE, CTRL+A or F1"},
      {badWait, "a time to wait of 0 milliseconds or more"},
      {click(nullptr), "a control of the open dialog"},
  };
  // Each bad action is the whole script, so after its refusal no input is left and OnCancel is
  // called once.
  for (const auto& [bad, expected] : cases) {
    // Cleared per case, as exactly one refusal is expected from each.
    m_script.refused.clear();
    ValueDialog dialog(false);
    EXPECT_EQ(run(dialog, {bad}), IDCANCEL) << expected;
    ASSERT_EQ(m_script.refused.size(), 1u) << expected;
    EXPECT_EQ(m_script.refused[0], expected);
    EXPECT_EQ(dialog.calls, std::vector<std::string>{"OnCancel"}) << expected;
  }
}

}  // namespace
}  // namespace ky::win::test
