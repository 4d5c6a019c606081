#include <gtest/gtest.h>

#include "eattedit/records/AttRcd.h"
#include "eattedit/session/EAttEdit.h"
#include "eattedit/tabs/AttTab.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/OpenObject.h"
#include "host/win/CRect.h"
#include "tests/eattedit/session/EditorDialogFixture.h"

// The value box of tests/fixtures/session/editor.dxf's title block: TITLE (row 0) is
// single-line, NOTES (row 5, 106) multi-line.

namespace {

constexpr int kNotesRow = 5;

CAttTab& AttTab() { return OpenDialog().m_attTab; }

int BoxWidth() {
  CRect box;
  AttTab().m_valueEdit.GetWindowRect(&box);
  return box.Width();
}

int ButtonWidth() {
  CRect button;
  AttTab().GetDlgItem(kEditMTextId)->GetWindowRect(&button);
  return button.Width();
}

struct Layout {
  int width;
  bool readOnly;
  bool tabStop;
  bool buttonShown;
};

Layout Current() {
  DWORD style = AttTab().m_valueEdit.GetStyle();
  CWnd* pButton = AttTab().GetDlgItem(kEditMTextId);
  return {BoxWidth(), (style & ES_READONLY) != 0, (style & WS_TABSTOP) != 0,
          pButton->IsWindowVisible() != FALSE && pButton->IsWindowEnabled() != FALSE};
}

// The multi-line layout narrows the box by the button and a gap once, however often a
// multi-line record is shown, and the single-line layout gives the width back.
TEST_F(EditorDialogTest, ValueBoxSwitchesBetweenItsTwoLayouts) {
  Run({[] {
    Layout single = Current();
    EXPECT_FALSE(single.readOnly);
    EXPECT_TRUE(single.tabStop);
    EXPECT_FALSE(single.buttonShown);
    AttTab().SelectItem(kNotesRow);
    Layout multi = Current();
    EXPECT_EQ(multi.width, single.width - ButtonWidth() - 2);
    EXPECT_TRUE(multi.readOnly);
    EXPECT_FALSE(multi.tabStop);
    EXPECT_TRUE(multi.buttonShown);
    AttTab().UpdateValueLayout();
    EXPECT_EQ(BoxWidth(), multi.width);
    AttTab().SelectItem(0);
    Layout back = Current();
    EXPECT_EQ(back.width, single.width);
    EXPECT_FALSE(back.readOnly);
    EXPECT_TRUE(back.tabStop);
    EXPECT_FALSE(back.buttonShown);
    return Click(IDCANCEL);
  }});
}

// A change written earlier leaves the attribute held for write by the transaction; the
// in-place editor's result is still written, and still taken back by Cancel.
TEST_F(EditorDialogTest, InPlaceEditWritesAnAttributeAlreadyHeldForWrite) {
  KyDbObjectId notesId;
  Database().getKyDbObjectId(notesId, false, KyDbHandle(0x106));
  auto notes = [notesId] {
    KyDbAttribute* pAttribute = nullptr;
    if (kydbOpenKyDbObject(pAttribute, notesId, KyDb::kForRead) != Qarn::eOk) return std::u16string(u"(cannot open)");
    std::u16string value = pAttribute->textStringConst();
    pAttribute->close();
    return value;
  };
  std::u16string before = notes();
  Run({[] {
         AttTab().SelectItem(kNotesRow);
         OpenDialog().ApplyToDrawing();
         ky::UserAction click = Action(ky::ActionKind::Click);
         click.target = AttTab().GetDlgItem(kEditMTextId)->GetSafeHwnd();
         return click;
       },
       [] {
         ky::UserAction result = Action(ky::ActionKind::MTextResult);
         result.text = u"Edited in place";
         return result;
       },
       [&] {
         EXPECT_EQ(notes(), u"Edited in place");
         EXPECT_EQ(AttTab().m_pMainDialog->m_pCurrentRecord->m_value, u"Edited in place");
         return Click(IDCANCEL);
       }});
  EXPECT_EQ(notes(), before);
}

}  // namespace
