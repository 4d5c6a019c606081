/*
 * Checks when a button tells its dialog that it was clicked, and what an owner-drawn one paints.
 * User input is queued by performDialogAction or postInput and takes effect in pump(), after which
 * the message log is compared with the exact sequence expected. Focus notifications are filtered
 * out, since a click also moves the focus away from the edit that held it.
 */
#include "tests/host/win/WinTestFixture.h"

namespace ky::win::test {
namespace {

// Draws a swatch the way the color list draws an entry's image: a filled square with a black
// frame just outside it.
class SwatchButton : public CButton {
 public:
  void DrawItem(LPDRAWITEMSTRUCT draw) override {
    CDC* dc = CDC::FromHandle(draw->hDC);
    CRect rect(draw->rcItem);
    // The swatch is a square as wide as the item is high, whatever the width of the button.
    rect.right = rect.left + rect.Height();
    rect.InflateRect(-3, -3);
    dc->FillSolidRect(rect, RGB(0, 128, 255));
    rect.InflateRect(1, 1);
    CBrush black;
    black.CreateStockObject(BLACK_BRUSH);
    dc->FrameRect(rect, &black);
    ++drawn;
  }
  int drawn = 0;
};

class ButtonControlTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    openForm(m_dialog);
  }
  CDialog m_dialog;
};

TEST_F(ButtonControlTest, CheckByTheUserTogglesThenNotifies) {
  HWND check = item(kCheck);
  MessageLog log;
  log.ignoreNotification(EN_KILLFOCUS);
  ASSERT_EQ(performDialogAction(m_form, action(ActionKind::Check, check)), "");
  pump();
  EXPECT_TRUE(ExpectSequence(log, {{WM_COMMAND, kDialog, BN_CLICKED, kCheck}}, "a click on the check box"));
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(GetFocus(), check);
  log.clear();
  // A change made by code must stay silent, or a dialog that sets its own check boxes would react
  // as if the user had clicked.
  SendMessage(check, BM_SETCHECK, BST_UNCHECKED, 0);
  EXPECT_TRUE(ExpectSequence(log, {}, "BM_SETCHECK from code"));
  // The action returns an empty text when it can be done; otherwise it names the kind of control
  // it needs, as for the OK button here.
  EXPECT_EQ(performDialogAction(m_form, action(ActionKind::Check, item(IDOK))), "a check box");
}

TEST_F(ButtonControlTest, ClickCompletesOnlyWhenReleasedOverTheButton) {
  MessageLog log;
  log.ignoreNotification(EN_KILLFOCUS);
  RECT ok;
  GetWindowRect(item(IDOK), &ok);
  // The press lands 5 pixels inside the button and the release 40 pixels to the left of it, so the
  // press is dropped without a click.
  postInput(nullptr, WM_LBUTTONDOWN, MK_LBUTTON, 0, POINT{ok.left + 5, ok.top + 5}, 0);
  postInput(nullptr, WM_LBUTTONUP, 0, 0, POINT{ok.left - 40, ok.top + 5}, 0);
  pump();
  EXPECT_TRUE(ExpectSequence(log, {}, "released outside the button"));
  // The action itself is accepted; it is the disabled button that ignores the click.
  ASSERT_EQ(performDialogAction(m_form, click(item(kDisabledButton))), "");
  pump();
  EXPECT_TRUE(ExpectSequence(log, {}, "a click on a disabled button"));
  ASSERT_EQ(performDialogAction(m_form, click(item(IDOK))), "");
  pump();
  EXPECT_TRUE(ExpectSequence(log, {{WM_COMMAND, kDialog, BN_CLICKED, IDOK}}, "a click on OK"));
}

// An edit that refuses to lose the focus, the way a dialog's check of a typed value does; with
// `tells` set it also shows a message box.
class RefusingEdit : public CEdit {
 public:
  bool tells = false;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The base class finishes losing the focus before the edit takes it back; the message box, if
    // wanted, appears in between, while the button's press is still being handled.
    LRESULT result = CEdit::WindowProc(message, wParam, lParam);
    if (message == WM_KILLFOCUS) {
      if (tells) AfxMessageBox(u"Refused");
      SetFocus();
    }
    return result;
  }
};

TEST_F(ButtonControlTest, AMessageBoxShownByTheFocusChangeCancelsThePress) {
  RefusingEdit edit;
  ASSERT_TRUE(edit.SubclassDlgItem(kEditA, &m_dialog));
  MessageLog log;
  log.ignoreNotification(EN_KILLFOCUS);
  log.ignoreNotification(EN_SETFOCUS);
  for (bool tells : {true, false}) {  // the click of the second closes the dialog
    edit.tells = tells;
    ::SetFocus(item(kEditA));
    // Drops whatever setting the focus has logged, so that the log holds just the click's
    // messages.
    log.clear();
    ASSERT_EQ(performDialogAction(m_form, click(item(IDOK))), "");
    pump();
    // The edit keeps the focus in both rounds; what differs is whether the click survives. The
    // button must not stay pushed in either.
    EXPECT_EQ(GetFocus(), item(kEditA));
    if (tells)
      EXPECT_TRUE(ExpectSequence(log, {}, "a box shown when the edit lost the focus"));
    else
      EXPECT_TRUE(ExpectSequence(log, {{WM_COMMAND, kDialog, BN_CLICKED, IDOK}}, "the focus refused silently"));
    EXPECT_EQ(SendMessage(item(IDOK), BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  }
  // The edit is a local object and is gone before m_dialog, so it must let go of the control's
  // window first.
  edit.UnsubclassWindow();
}

TEST_F(ButtonControlTest, OwnerDrawnButtonDrawsItselfIntoTheDisplayList) {
  SwatchButton swatch;
  ASSERT_TRUE(swatch.SubclassDlgItem(kDisabledButton, &m_dialog));
  // The button type is a number in the low style bits, not a flag, so the old type has to be
  // cleared before the new one is set.
  swatch.ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
  swatch.EnableWindow(TRUE);
  paintPending();
  EXPECT_EQ(swatch.drawn, 1);
  const auto& ops = item(kDisabledButton)->painted->ops();
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].kind, DrawKind::Fill);
  EXPECT_EQ(ops[0].color, RGB(0, 128, 255));
  // The button is 20 pixels high: the square from 0 to 20 shrinks by 3 on each side to 3..17, and
  // the frame grows by 1 to 2..18.
  EXPECT_EQ(CRect(ops[0].rect), CRect(3, 3, 17, 17));
  EXPECT_EQ(ops[1].kind, DrawKind::Frame);
  EXPECT_EQ(ops[1].color, RGB(0, 0, 0));
  EXPECT_EQ(CRect(ops[1].rect), CRect(2, 2, 18, 18));
}

}  // namespace
}  // namespace ky::win::test
