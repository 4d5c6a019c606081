#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>

#include "eattedit/records/AttRcd.h"
#include "eattedit/session/EAttEdit.h"
#include "eattedit/session/winRoutesColor.h"
#include "eattedit/tabs/TextOptionRules.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/OpenObject.h"
#include "tests/eattedit/session/EditorDialogFixture.h"

namespace {

KyCmColor IndexColor(int index) {
  KyCmColor color;
  color.setColorIndex(index);
  return color;
}

TEST(winRoutesColorTest, ByLayerAndByBlockEntriesAreTakenByTheirWordsInAnyCase) {
  const KyCmColor red = IndexColor(1);
  const struct {
    const TCHAR* text;
    KyCmColor expected;
  } cases[] = {
      {u"BYLAYER", IndexColor(256)},
      {u"ByLayer", IndexColor(256)},
      {u"byblock", IndexColor(0)},
      {u"Red", red},
      {u"ByLayer ", red},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(ColorOfListEntry(cases[i].text, red), cases[i].expected) << "case " << i;
  }
}

CAttRcd& RecordTagged(CEAttEdit& dialog, const char16_t* tag) {
  for (POSITION position = dialog.m_records.GetHeadPosition(); position != nullptr;) {
    auto* pRecord = static_cast<CAttRcd*>(dialog.m_records.GetNext(position));
    if (pRecord->m_tag == tag) return *pRecord;
  }
  throw std::logic_error("no such record");
}

bool IsAnnotative(KyDbObjectId id) {
  KyDbAttribute* pAttribute = nullptr;
  if (kydbOpenKyDbObject(pAttribute, id, KyDb::kForRead) != Qarn::eOk) return false;
  bool annotative = pAttribute->annotativeFlag();
  pAttribute->close();
  return annotative;
}

// A height typed once stays marked for the session: each later record takes its height box,
// while one never typed leaves every record its own.
TEST_F(EditorDialogTest, TypedHeightIsStoredForEveryLaterRecord) {
  for (bool typed : {true, false}) {
    Run({[typed] {
      CEAttEdit& dialog = OpenDialog();
      if (typed) dialog.m_textEdits |= kTextEditHeight;
      dialog.m_attTab.SelectItem(1);
      CAttRcd& drawnBy = RecordTagged(dialog, u"DRAWNBY");
      double before = drawnBy.m_height;
      dialog.m_textTab.m_heightEdit.SetWindowText(u"7.5");
      // Setting the box raises the change notification, which marks the height as typed.
      if (!typed) dialog.m_textEdits &= ~kTextEditHeight;
      dialog.SaveCurrentRecord();
      EXPECT_DOUBLE_EQ(drawnBy.m_height, typed ? 7.5 : before);
      return Click(IDCANCEL);
    }});
  }
}

// A refused height keeps the record as it was and the tab the user was on.
TEST_F(EditorDialogTest, RefusedTextOptionSavesNothing) {
  Run({[] {
    CEAttEdit& dialog = OpenDialog();
    dialog.m_textEdits |= kTextEditHeight;
    CAttRcd& title = *dialog.m_pCurrentRecord;
    CString layer = title.m_layer;
    dialog.m_propTab.m_layerName = u"Elsewhere";
    dialog.m_textTab.m_heightEdit.SetWindowText(u"tall");
    dialog.SaveCurrentRecord();
    EXPECT_EQ(title.m_layer, layer);
    EXPECT_EQ(dialog.m_tabCtrl.GetActiveTab(), kApplyValue);
    return Click(IDCANCEL);
  }});
}

TEST_F(EditorDialogTest, SaveStoresTheTabsProperties) {
  Run({[] {
    CEAttEdit& dialog = OpenDialog();
    CAttRcd& title = *dialog.m_pCurrentRecord;
    dialog.m_propTab.m_layerName = u"Notes";
    dialog.m_propTab.m_lineWeight = 35;
    dialog.m_propTab.m_colorCombo.SetCurSel(1);  // ByBlock
    // The justification is taken from the list's selection: right, on the baseline.
    dialog.m_textTab.m_justificationCombo.SetCurSel(RecordJustificationIndex(JustificationList::SingleLine, 2, 0, 0));
    dialog.SaveCurrentRecord();
    EXPECT_EQ(title.m_layer, u"Notes");
    EXPECT_EQ(title.m_entityLineWeight, 35);
    EXPECT_EQ(title.m_entityColor, IndexColor(0));
    EXPECT_EQ(title.m_horizontalMode, 2);
    return Click(IDCANCEL);
  }});
}

// The annotative flag is written through the session's transaction, so Cancel takes it back.
TEST_F(EditorDialogTest, AnnotativeFlagIsWrittenAndTakenBackByCancel) {
  ASSERT_FALSE(IsAnnotative(m_titleId));
  Run({[this] {
    CEAttEdit& dialog = OpenDialog();
    dialog.m_textTab.m_annotativeCheck.SetCheck(BST_CHECKED);
    dialog.SaveCurrentRecord();
    EXPECT_TRUE(IsAnnotative(m_titleId));
    dialog.m_modified = true;
    return Click(IDCANCEL);
  }});
  EXPECT_FALSE(IsAnnotative(m_titleId));
}

}  // namespace
