/*
 * Checks how the edit and rich edit of the test form answer text set by code, typing, focus
 * changes and painting. SetUp opens the form anew for each test, which then drives a control
 * through direct Windows calls or through performDialogAction. Results are read back as a sequence
 * of messages, as text and selection, or as the drawing operations of a paint. A MessageLog has to
 * be created after the setup whose messages a test does not want to see.
 */
#include "tests/host/win/WinTestFixture.h"

namespace ky::win::test {
namespace {

class EditControlTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    openForm(m_dialog);
  }
  CDialog m_dialog;
};

TEST_F(EditControlTest, TextSetFromCodeNotifiesLikeTyping) {
  MessageLog log;
  SetWindowText(item(kEditA), u"beta");
  EXPECT_TRUE(ExpectSequence(log, {{WM_COMMAND, kDialog, EN_UPDATE, kEditA}, {WM_COMMAND, kDialog, EN_CHANGE, kEditA}},
                             "SetWindowText on an edit"));
  log.clear();
  // A rich edit sends EN_CHANGE only while its event mask holds ENM_CHANGE, so this change of text
  // stays silent and the one after EM_SETEVENTMASK does not.
  SetWindowText(item(kRich), u"beta");
  EXPECT_TRUE(ExpectSequence(log, {}, "SetWindowText on a rich edit without ENM_CHANGE"));
  SendMessage(item(kRich), EM_SETEVENTMASK, 0, ENM_CHANGE);
  SetWindowText(item(kRich), u"gamma");
  EXPECT_TRUE(
      ExpectSequence(log, {{WM_COMMAND, kDialog, EN_CHANGE, kRich}}, "SetWindowText on a rich edit with ENM_CHANGE"));
}

// The selection is given as EM_SETSEL takes it, with the end excluded: 1 and 4 in "alpha" select
// "lph", so typing "XY" leaves "aXYa". Equal values only place the caret.
struct TypingCase {
  const char* name;
  const char16_t* initial;
  int selStart, selEnd;
  // A function instead of a ready list, because the table is built before SetUp has created the
  // edit's window.
  std::vector<UserAction> (*actions)(HWND edit);
  const char16_t* result;
};

const TypingCase kTypingCases[] = {
    {"typing replaces the selection", u"alpha", 1, 4, [](HWND e) { return std::vector{type(e, u"XY")}; }, u"aXYa"},
    {"backspace deletes before the caret", u"alpha", 5, 5, [](HWND e) { return std::vector{key("BACKSPACE", e)}; },
     u"alph"},
    {"delete removes the selection", u"alpha", 0, 2, [](HWND e) { return std::vector{key("DELETE", e)}; }, u"pha"},
    {"ctrl+a then typing replaces all", u"alpha", 2, 2,
     [](HWND e) {
       return std::vector{key("CTRL+A", e), type(e, u"z")};
     },
     u"z"},
};

TEST_F(EditControlTest, TypingEditsTheTextAroundTheSelection) {
  for (const TypingCase& c : kTypingCases) {
    HWND edit = item(kEditB);
    // The rows share one edit, so text and selection are both set again before each row's input.
    SetWindowText(edit, c.initial);
    SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(c.selStart), c.selEnd);
    for (const UserAction& action : c.actions(edit)) ASSERT_EQ(performDialogAction(m_form, action), "") << c.name;
    pump();
    char16_t text[64] = {};
    GetWindowText(edit, text, 64);
    EXPECT_EQ(std::u16string(text), c.result) << c.name;
  }
}

TEST_F(EditControlTest, TypedCharactersNotifyOncePerCharacterAndStopAtTheLimit) {
  HWND edit = item(kEditB);
  SetFocus(edit);
  // With a limit of 2, "a" and "b" each bring EN_CHANGE, while "c" is refused and brings
  // EN_MAXTEXT alone.
  SendMessage(edit, EM_LIMITTEXT, 2, 0);
  MessageLog log;
  log.ignoreNotification(EN_UPDATE);
  performDialogAction(m_form, type(edit, u"abc"));
  pump();
  EXPECT_TRUE(ExpectSequence(log,
                             {{WM_COMMAND, kDialog, EN_CHANGE, kEditB},
                              {WM_COMMAND, kDialog, EN_CHANGE, kEditB},
                              {WM_COMMAND, kDialog, EN_MAXTEXT, kEditB}},
                             "typing three characters into a box of two"));
  EXPECT_EQ(SendMessage(edit, EM_GETMODIFY, 0, 0), TRUE);
}

TEST_F(EditControlTest, ReadOnlyEditIgnoresTypingButTakesReplaceSel) {
  HWND edit = item(kEditA);
  SendMessage(edit, EM_SETREADONLY, TRUE, 0);
  performDialogAction(m_form, type(edit, u"zz"));
  pump();
  // 0 and -1 select the whole text, so the replacement is all that remains in the box.
  SendMessage(edit, EM_SETSEL, 0, -1);
  SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u"code"));
  char16_t text[16] = {};
  GetWindowText(edit, text, 16);
  EXPECT_EQ(std::u16string(text), u"code");
}

TEST_F(EditControlTest, FocusLeavingAnEditNotifiesKillFocusBeforeTheNewControlHearsOfIt) {
  SetFocus(item(kEditA));
  // The given set replaces the default one, so WM_COMMAND has to be named again. The focus is
  // already on kEditA here, which keeps that first move out of the log.
  MessageLog log({WM_COMMAND, WM_SETFOCUS, WM_KILLFOCUS});
  SetFocus(item(kEditB));
  EXPECT_TRUE(ExpectSequence(log,
                             {{WM_KILLFOCUS, kEditA},
                              {WM_COMMAND, kDialog, EN_KILLFOCUS, kEditA},
                              {WM_SETFOCUS, kEditB},
                              {WM_COMMAND, kDialog, EN_SETFOCUS, kEditB}},
                             "SetFocus from one edit to another"));
}

TEST_F(EditControlTest, FocusKeepsTheSelectionWhileTabSelectsAll) {
  HWND edit = item(kEditA);
  // Only a move by the dialog's own Tab handling selects the whole text. A plain focus action has
  // to leave 1 to 2 as it was.
  SendMessage(edit, EM_SETSEL, 1, 2);
  performDialogAction(m_form, focus(edit));
  DWORD start = 0, end = 0;
  SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 2u);
  SetFocus(item(kRich));
  performDialogAction(m_form, key("SHIFT+TAB"));
  pump();
  ASSERT_EQ(GetFocus(), item(kCheck));
  performDialogAction(m_form, key("SHIFT+TAB"));
  performDialogAction(m_form, key("SHIFT+TAB"));
  performDialogAction(m_form, key("SHIFT+TAB"));
  performDialogAction(m_form, key("SHIFT+TAB"));
  pump();
  ASSERT_EQ(GetFocus(), edit);
  SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 5u);
}

// The focused edit draws its caret where typing goes; a read-only one and one without the focus
// draw none.
TEST_F(EditControlTest, TheFocusedEditDrawsItsCaret) {
  SetWindowText(item(kEditA), u"Plan");
  // Repaints the whole box and collects the rectangles filled in the text colour. The letters are
  // drawn as Text operations, so they are not mistaken for a caret.
  auto carets = [&] {
    InvalidateRect(item(kEditA), nullptr, TRUE);
    paintPending();
    std::vector<RECT> found;
    for (const DrawOp& op : item(kEditA)->painted->ops())
      if (op.kind == DrawKind::Fill && op.color == GetSysColor(COLOR_WINDOWTEXT)) found.push_back(op.rect);
    return found;
  };
  SetFocus(item(kEditB));
  EXPECT_TRUE(carets().empty());
  SetFocus(item(kEditA));
  SendMessage(item(kEditA), EM_SETSEL, 2, 2);
  std::vector<RECT> caret = carets();
  ASSERT_EQ(caret.size(), 1u);
  // The caret stands behind two characters: an offset of 2 from the left plus the width of "Pl".
  EXPECT_EQ(caret[0].left, 2 + textWidth(u"Pl"));
  SendMessage(item(kEditA), EM_SETREADONLY, TRUE, 0);
  EXPECT_TRUE(carets().empty());
}

}  // namespace
}  // namespace ky::win::test
