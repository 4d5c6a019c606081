/*
 * Drives a field-aware edit control inside a modeless test dialog and checks what it shows, stores
 * and paints. The tests share one value, a text with two child fields, which ShowField loads and
 * StoreField reads back. Key presses and characters go straight to the control as messages, so a
 * test must place the caret or selection first. Positions count shown characters: in "Rev B of
 * 2026-12-22" the field B is at 4 and the date runs from 9 to 19.
 */
#include "host/ui/KyFdUiEdit.h"

#include "host/ui/FieldCode.h"
#include "host/win/DisplayList.h"

#include <gtest/gtest.h>

#include "tests/host/ui/UiTestSupport.h"

namespace ky::ui {
namespace {

using FieldDialog = test::DialogWith<CKyFdUiEdit, 1029>;

std::unique_ptr<KyDbField> childWithValue(const char16_t* code, const char16_t* value) {
  auto child = std::make_unique<KyDbField>(code);
  child->setValue(value);
  return child;
}

// "Rev " [B] " of " [2026-12-22]
std::unique_ptr<KyDbField> twoFieldValue() {
  // The parent's code refers to its children by index, so the order of the pushes decides which
  // one fills each slot: 0 is the revision, 1 the date. The check is an EXPECT because gtest's
  // ASSERT macros return without a value and do not compile in a function that returns one.
  auto field = std::make_unique<KyDbField>();
  std::vector<std::unique_ptr<KyDbField>> children;
  children.push_back(childWithValue(u"\\KyVar Revision", u"B"));
  children.push_back(childWithValue(u"\\KyVar IssueDate", u"2026-12-22"));
  EXPECT_EQ(setTextFieldCode(*field, u"Rev %<\\_FldIdx 0>% of %<\\_FldIdx 1>%", children), Qarn::eOk);
  return field;
}

std::vector<KyString> childCodes(KyDbField& field) {
  std::vector<KyString> codes;
  for (int i = 0; i < field.childCount(); ++i) {
    KyDbField* child = nullptr;
    // A child that cannot be opened is left out, so it shows up as a shorter list when two results
    // are compared.
    if (field.getChild(i, child, KyDb::kForRead) != Qarn::eOk) continue;
    codes.push_back(child->getFieldCode(KyDbField::kFieldCode));
  }
  return codes;
}

// m_window refers to m_dialog and is declared after it, so it is destroyed first and takes the
// window down while the dialog object still exists.
class KyFdUiEditTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_window.created()); }
  CKyFdUiEdit& edit() { return m_dialog.control; }
  CString text() {
    CString shown;
    edit().GetText(shown, 0);
    return shown;
  }
  // Sent directly rather than through a message queue, so no key press is translated into a
  // character; type() sends WM_CHAR itself.
  void key(UINT virtualKey) { edit().SendMessage(WM_KEYDOWN, virtualKey, 0); }
  void type(char16_t ch) { edit().SendMessage(WM_CHAR, ch, 0); }
  void caretAt(long position) { edit().SetSel(position, position); }

  FieldDialog m_dialog;
  test::Modeless<FieldDialog> m_window{m_dialog};
};

TEST_F(KyFdUiEditTest, TextWithTwoFieldsSurvivesStoreFieldAndShowField) {
  std::unique_ptr<KyDbField> source = twoFieldValue();
  ASSERT_EQ(edit().ShowField(source.get()), Qarn::eOk);
  EXPECT_EQ(text(), CString(_T("Rev B of 2026-12-22")));
  EXPECT_EQ(edit().GetWindowTextLength(), 19);
  EXPECT_TRUE(edit().HasFields());

  // Position 5 lies right behind the field B, so the character must land in the plain text between
  // the fields and leave both whole.
  caretAt(5);
  type(u'!');
  KyDbField stored;
  ASSERT_EQ(edit().StoreField(&stored), Qarn::eOk);
  // The stored code spells out the children's own codes where the source was built with index
  // references.
  EXPECT_EQ(stored.getFieldCode(KyDbField::kFieldCode),
            KyString(u"Rev %<\\KyVar Revision>%! of %<\\KyVar IssueDate>%"));
  EXPECT_EQ(childCodes(stored), childCodes(*source));

  // Plain text drops both fields first, so what is shown next can come only from the stored value.
  edit().ShowText(_T("plain"), 0);
  EXPECT_FALSE(edit().HasFields());
  ASSERT_EQ(edit().ShowField(&stored), Qarn::eOk);
  EXPECT_EQ(text(), CString(_T("Rev B! of 2026-12-22")));
  EXPECT_EQ(edit().content().fieldKeys().size(), 2u);
}

TEST_F(KyFdUiEditTest, BackspaceAndDeleteRemoveAFieldAsOneUnit) {
  std::unique_ptr<KyDbField> source = twoFieldValue();
  edit().ShowField(source.get());
  // One Backspace at the end takes all ten characters of the date, 19 down to 9; then Delete in
  // front of position 4 takes B and leaves the two spaces around it.
  caretAt(19);
  key(VK_BACK);
  EXPECT_EQ(text(), CString(_T("Rev B of ")));
  caretAt(4);
  key(VK_DELETE);
  EXPECT_EQ(text(), CString(_T("Rev  of ")));
  EXPECT_FALSE(edit().HasFields());
  EXPECT_TRUE(edit().GetModify());

  KyDbField stored;
  // With both fields gone, the stored value must be bare text without children left over from the
  // source.
  edit().StoreField(&stored);
  EXPECT_EQ(stored.childCount(), 0);
  EXPECT_EQ(stored.getFieldCode(KyDbField::kFieldCode), KyString(u"Rev  of "));
}

TEST_F(KyFdUiEditTest, ReadOnlyFieldsStayAndTheLimitCountsWhatIsShown) {
  std::unique_ptr<KyDbField> source = twoFieldValue();
  edit().ShowField(source.get());
  edit().SetFieldReadOnly(TRUE);
  // Backspace here would remove B, and the selection from 2 to 7 covers it along with plain text
  // on both sides; both edits must be refused entirely.
  caretAt(5);
  key(VK_BACK);
  edit().SetSel(2, 7);
  type(u'x');
  EXPECT_EQ(text(), CString(_T("Rev B of 2026-12-22")));

  edit().SetFieldReadOnly(FALSE);
  // The text shows 19 characters, so the first period fits and the second would be the 21st. The
  // field code is much longer than 20, so a limit applied to it would already refuse the first.
  edit().LimitText(20);
  caretAt(19);
  type(u'.');
  type(u'.');
  EXPECT_EQ(text(), CString(_T("Rev B of 2026-12-22.")));
  EXPECT_TRUE(edit().HasFields());
}

TEST_F(KyFdUiEditTest, TextReplacedByCodeCutsWholeFields) {
  std::unique_ptr<KyDbField> source = twoFieldValue();
  edit().ShowField(source.get());
  // The selection starts inside the date, three characters after its start at 9. The cut widens to
  // the whole field, so no "202" stays in front of the dots.
  edit().SetSel(12, -1);
  edit().ReplaceSel(_T("..."));
  EXPECT_EQ(text(), CString(_T("Rev B of ...")));
  EXPECT_EQ(edit().content().fieldKeys().size(), 1u);
}

TEST_F(KyFdUiEditTest, HighlightedFieldsArePaintedOnTheirOwnBackground) {
  std::unique_ptr<KyDbField> source = twoFieldValue();
  edit().ShowField(source.get());
  edit().SetHighlightFields(TRUE);
  m_dialog.ShowWindow(SW_SHOW);
  edit().UpdateWindow();
  ASSERT_TRUE(edit().GetSafeHwnd()->painted);
  std::vector<std::u16string> highlighted;
  const std::vector<win::DrawOp>& ops = edit().GetSafeHwnd()->painted->ops();
  // A highlight is recognised as a fill directly followed by a text with the same left and right
  // edges, which keeps the box's wider background out. Writing the bound as i + 1 keeps ops[i + 1]
  // in range and also holds for an empty list.
  for (std::size_t i = 0; i + 1 < ops.size(); ++i)
    if (ops[i].kind == win::DrawKind::Fill && ops[i + 1].kind == win::DrawKind::Text &&
        ops[i].rect.left == ops[i + 1].rect.left && ops[i].rect.right == ops[i + 1].rect.right)
      highlighted.push_back(ops[i + 1].text);
  EXPECT_EQ(highlighted, (std::vector<std::u16string>{u"B", u"2026-12-22"}));
}

// With the focus, the box shows where typing goes: a caret after the text typed, a frame around a
// selection; without the focus, neither.
TEST_F(KyFdUiEditTest, TheFocusedBoxShowsItsCaretOrItsSelection) {
  m_dialog.ShowWindow(SW_SHOW);
  edit().SetWindowText(u"Plan");
  auto marks = [&] {
    // UpdateWindow paints only what is invalid, so without this a second call could return the
    // marks of the earlier painting.
    edit().Invalidate();
    edit().UpdateWindow();
    std::vector<win::DrawOp> found;
    for (const win::DrawOp& op : edit().GetSafeHwnd()->painted->ops())
      if ((op.kind == win::DrawKind::Fill && op.color == ::GetSysColor(COLOR_WINDOWTEXT)) ||
          (op.kind == win::DrawKind::Frame && op.color == ::GetSysColor(COLOR_HIGHLIGHT)))
        found.push_back(op);
    return found;
  };
  EXPECT_TRUE(marks().empty());
  edit().SetFocus();
  caretAt(4);
  std::vector<win::DrawOp> caret = marks();
  ASSERT_EQ(caret.size(), 1u);
  EXPECT_EQ(caret[0].kind, win::DrawKind::Fill);
  // The text starts one pixel inside the box, so a caret behind all four letters stands at 1 plus
  // their width; the selection frame below ends at the same place.
  EXPECT_EQ(caret[0].rect.left, 1 + win::textWidth(u"Plan"));
  edit().SetSel(0, -1);
  std::vector<win::DrawOp> selection = marks();
  ASSERT_EQ(selection.size(), 1u);
  EXPECT_EQ(selection[0].kind, win::DrawKind::Frame);
  EXPECT_EQ(selection[0].rect.right, 1 + win::textWidth(u"Plan"));
}

}  // namespace
}  // namespace ky::ui
