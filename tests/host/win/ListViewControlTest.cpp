/*
 * Checks which notifications the list view sends when its selection moves, how custom draw colours
 * its rows, how a long cell text is cut and how rows scroll into view. SetUp opens the form with a
 * dialog that answers custom draw, then fills the list with two columns and three rows, row 0
 * being selected and focused. The expected sequences start from that state. Tests of painting call
 * paintPending first and then read the drawing operations or the control's state.
 */
#include "tests/host/win/WinTestFixture.h"

namespace ky::win::test {
namespace {

// LVN_ITEMCHANGED carries the states before and after, so a step from kBoth to LVIS_FOCUSED means
// that the row lost the selection but kept the focus.
constexpr UINT kBoth = LVIS_SELECTED | LVIS_FOCUSED;

// A dialog that colours row 1 red through custom draw, as the attribute list does for
// duplicate tags.
class ColouringDialog : public CDialog {
 public:
  static const AFX_MSGMAP* GetThisMessageMap() {
    static const AFX_MSGMAP map =
        messageMap<ColouringDialog, CDialog>(onNotify(NM_CUSTOMDRAW, kList, &ColouringDialog::OnCustomDraw));
    return &map;
  }
  const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); }

  void OnCustomDraw(NMHDR* header, LRESULT* result) {
    // The cast holds because the map routes only NM_CUSTOMDRAW of kList here, and a list view
    // sends that with an NMLVCUSTOMDRAW.
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    stages.push_back(draw->nmcd.dwDrawStage);
    *result = CDRF_DODEFAULT;
    // This answer makes the list ask again for each row. Without it the item stage below would not
    // come and no row would be coloured.
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) *result = CDRF_NOTIFYITEMDRAW;
    if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
      draw->clrText = draw->nmcd.dwItemSpec == 1 ? RGB(255, 0, 0) : GetSysColor(COLOR_WINDOWTEXT);
  }

  std::vector<DWORD> stages;
};

class ListViewControlTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    openForm(m_dialog);
    // The list's window exists only once openForm has run, and the columns have to be there before
    // the rows' second texts are set.
    m_list.SubclassWindow(item(kList));
    m_list.InsertColumn(0, u"Tag", LVCFMT_LEFT, 80);
    m_list.InsertColumn(1, u"Value", LVCFMT_LEFT, 100);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    for (int i = 0; i < 3; ++i) {
      m_list.InsertItem(i, i == 0 ? u"A" : (i == 1 ? u"B" : u"C"));
      m_list.SetItemText(i, 1, u"v");
    }
    // Done before a test creates its log, so these changes appear in no expected sequence.
    m_list.SetItemState(0, kBoth, kBoth);
  }
  ColouringDialog m_dialog;
  CListCtrl m_list;
};

TEST_F(ListViewControlTest, SelectionMovedByCodeNotifiesTheOldRowThenTheNew) {
  MessageLog log;
  // The mask names the selection alone, so the focus stays on row 0. The list allows one selected
  // row and therefore clears row 0 before it selects row 2.
  m_list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_TRUE(ExpectSequence(log,
                             {{WM_NOTIFY, kDialog, LVN_ITEMCHANGING, kList},
                              {WM_NOTIFY, kDialog, LVN_ITEMCHANGED, kList, 0, kBoth, LVIS_FOCUSED},
                              {WM_NOTIFY, kDialog, LVN_ITEMCHANGING, kList},
                              {WM_NOTIFY, kDialog, LVN_ITEMCHANGED, kList, 2, 0, LVIS_SELECTED}},
                             "SetItemState selecting row 2 of a single-selection list"));
  EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), 2);
}

TEST_F(ListViewControlTest, ClickOnARowMovesSelectionAndFocusToIt) {
  MessageLog log;
  log.ignoreNotification(LVN_ITEMCHANGING);
  log.ignoreNotification(NM_SETFOCUS);
  ASSERT_EQ(performDialogAction(m_form, choose(item(kList), 1)), "");
  pump();
  // Unlike the change by code, a click moves the focus too: row 0 loses the selection and then the
  // focus in two steps, and row 1 gains both in one. The EN_KILLFOCUS comes first because kEditA
  // had the focus.
  EXPECT_TRUE(ExpectSequence(log,
                             {{WM_COMMAND, kDialog, EN_KILLFOCUS, kEditA},
                              {WM_NOTIFY, kDialog, LVN_ITEMCHANGED, kList, 0, kBoth, LVIS_FOCUSED},
                              {WM_NOTIFY, kDialog, LVN_ITEMCHANGED, kList, 0, LVIS_FOCUSED, 0},
                              {WM_NOTIFY, kDialog, LVN_ITEMCHANGED, kList, 1, 0, kBoth},
                              {WM_NOTIFY, kDialog, NM_CLICK, kList}},
                             "a click on row 1"));
  EXPECT_EQ(GetFocus(), item(kList));
}

TEST_F(ListViewControlTest, DeletingRowsRaisesNoSelectionChange) {
  MessageLog log;
  log.ignoreNotification(LVN_DELETEITEM);
  log.ignoreNotification(LVN_DELETEALLITEMS);
  m_list.DeleteAllItems();
  // Row 0 was selected, yet no LVN_ITEMCHANGED tells the dialog that the selection is gone.
  EXPECT_TRUE(ExpectSequence(log, {}, "DeleteAllItems with a selected row"));
}

TEST_F(ListViewControlTest, PaintingAsksCustomDrawPerRowAndKeepsEachRowsColour) {
  paintPending();
  // One CDDS_PREPAINT and one CDDS_ITEMPREPAINT for each of three rows make four.
  ASSERT_GE(m_dialog.stages.size(), 4u);
  EXPECT_EQ(m_dialog.stages.front(), CDDS_PREPAINT);
  EXPECT_EQ(m_dialog.stages[1], CDDS_ITEMPREPAINT);
  ControlState state = controlState(item(kList));
  ASSERT_EQ(state.rows.size(), 3u);
  EXPECT_EQ(state.rows[1].textColor, RGB(255, 0, 0));
  EXPECT_EQ(state.rows[2].textColor, GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(state.rows[0].texts, (std::vector<std::u16string>{u"A", u"v"}));
  EXPECT_EQ(state.selection, 0);
  const auto& ops = item(kList)->painted->ops();
  bool redText = std::any_of(ops.begin(), ops.end(), [](const DrawOp& op) {
    return op.kind == DrawKind::Text && op.text == u"B" && op.color == RGB(255, 0, 0);
  });
  EXPECT_TRUE(redText);
}

// A cell shows what fits its column and "..." after it, as the list view does, instead of
// running over the next column and past the last.
TEST_F(ListViewControlTest, ATextWiderThanItsColumnEndsInAnEllipsisWithinIt) {
  m_list.SetItemText(2, 1, u"Levels in metres. Do not scale.");
  m_list.SetItemText(1, 0, u"Tag");
  paintPending();
  std::vector<DrawOp> texts;
  for (const DrawOp& op : item(kList)->painted->ops())
    if (op.kind == DrawKind::Text) texts.push_back(op);
  auto cut = std::find_if(texts.begin(), texts.end(), [](const DrawOp& op) { return op.text.starts_with(u"Levels"); });
  ASSERT_NE(cut, texts.end());
  EXPECT_TRUE(cut->text.ends_with(u"...")) << std::string(cut->text.begin(), cut->text.end());
  EXPECT_LE(cut->rect.right, 80 + 100);
  // The columns end at 80 + 100 = 180. This lower bound shows that the text was not cut much
  // shorter than needed: less than the width of "W..." may stay unused.
  EXPECT_GT(cut->rect.right, 80 + 100 - textWidth(u"W..."));
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const DrawOp& op) { return op.text == u"Tag"; }));
}

TEST_F(ListViewControlTest, EnsureVisibleScrollsRowsIntoThePage) {
  for (int i = 3; i < 20; ++i) m_list.InsertItem(i, u"row");
  int page = m_list.GetCountPerPage();
  ASSERT_LT(page, 20);
  m_list.EnsureVisible(19, FALSE);
  // The last row comes to rest at the bottom of the page, so with a page of 8 rows the top one
  // would be 12.
  EXPECT_EQ(m_list.GetTopIndex(), 20 - page);
  m_list.EnsureVisible(0, FALSE);
  EXPECT_EQ(m_list.GetTopIndex(), 0);
}

}  // namespace
}  // namespace ky::win::test
