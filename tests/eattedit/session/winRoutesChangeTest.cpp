/*
 * Checks what ApplyToDrawing writes for the Properties tab and for the value box. The steps fill
 * the tab's members or the box directly and call ApplyToDrawing themselves. The properties are
 * then read through the dialog's transaction while it is still open, the text values from the
 * drawing after the dialog has closed.
 */
#include <gtest/gtest.h>

#include "eattedit/records/AttRcd.h"
#include "eattedit/session/EAttEdit.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbTransactionManager.h"
#include "host/db/KyString.h"
#include "host/db/OpenObject.h"
#include "tests/eattedit/session/EditorDialogFixture.h"

namespace {

// Takes over the string: it is copied and then freed, so the caller must not use the pointer
// afterwards. Null gives an empty text.
std::u16string TakeText(KyChar* pText) {
  std::u16string text = pText != nullptr ? pText : u"";
  kyutDelString(pText);
  return text;
}

struct Properties {
  std::u16string layer;
  std::u16string linetype;
  int colorIndex = 0;
  KyDb::LineWeight lineWeight = KyDb::kLnWtByLayer;
  std::u16string plotStyle;
};

// Read through the dialog's transaction, which holds the attribute it wrote.
Properties ReadProperties(KyDbTransaction& transaction, KyDbObjectId id) {
  KyDbObject* pObject = nullptr;
  // The defaults, with empty names and color 0, match none of the expected sets, so a failed open
  // shows up as mismatches.
  if (transaction.getObject(pObject, id, KyDb::kForRead) != Qarn::eOk) return {};
  const KyDbAttribute& attribute = *KyDbAttribute::cast(pObject);
  return {TakeText(attribute.layer()), TakeText(attribute.linetype()), attribute.colorIndex(), attribute.lineWeight(),
          TakeText(attribute.plotStyleName())};
}

// The Properties tab's five values go in together; a refused one leaves that property alone,
// and the plot style name is written only with named plot styles.
TEST_F(EditorDialogTest, PropertiesTabWritesItsFiveValues) {
  struct Case {
    const char* name;
    const KyChar* layer;
    bool colorDependent;
    Properties expected;
  };
  // All cases enter DASHED, color 3, kLnWt050 and Heavy. In the second the plot style stays
  // ByLayer, and in the third the layer stays TITLE while the other four values are still written.
  const Case kCases[] = {
      {"named plot styles", u"NOTES", false, {u"NOTES", u"DASHED", 3, KyDb::kLnWt050, u"Heavy"}},
      {"color-dependent plot styles", u"NOTES", true, {u"NOTES", u"DASHED", 3, KyDb::kLnWt050, u"ByLayer"}},
      {"unknown layer", u"NO SUCH LAYER", false, {u"TITLE", u"DASHED", 3, KyDb::kLnWt050, u"Heavy"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Database().setPlotStyleMode(c.colorDependent);
    Run({[&] {
      CEAttEdit& dialog = OpenDialog();
      dialog.m_activeTab = kApplyProperties;
      CPropTab& tab = dialog.m_propTab;
      tab.m_color.setColorIndex(3);
      tab.m_layerName = c.layer;
      tab.m_linetypeName = u"DASHED";
      tab.m_lineWeight = KyDb::kLnWt050;
      tab.m_plotStyleName = u"Heavy";
      dialog.ApplyToDrawing();
      EXPECT_TRUE(dialog.m_modified);
      EXPECT_TRUE(dialog.GetDlgItem(kApplyButtonId)->IsWindowEnabled());
      // Has to be read before the Cancel below, which takes the writes back and so gives the next
      // case the attribute unchanged.
      Properties written = ReadProperties(*dialog.m_pTransaction, m_titleId);
      EXPECT_EQ(written.layer, c.expected.layer);
      EXPECT_EQ(written.linetype, c.expected.linetype);
      EXPECT_EQ(written.colorIndex, c.expected.colorIndex);
      EXPECT_EQ(written.lineWeight, c.expected.lineWeight);
      EXPECT_EQ(written.plotStyle, c.expected.plotStyle);
      return Click(IDCANCEL);
    }});
  }
}

// Without a transaction, or for a multi-line value that only its own editor changes, the box's
// text reaches nothing.
TEST_F(EditorDialogTest, ValueBoxWritesOnlySingleLineAttributesThroughTheTransaction) {
  KyDbObjectId notesId;
  Database().getKyDbObjectId(notesId, false, KyDbHandle(0x106));
  Run({[] {
    CEAttEdit& dialog = OpenDialog();
    dialog.m_attTab.m_valueEdit.ShowText(u"Not written", 0);
    KyDbTransaction* pTransaction = dialog.m_pTransaction;
    // The pointer is taken away only for this one call and put back, so that the dialog can still
    // end its own transaction on OK.
    dialog.m_pTransaction = nullptr;
    dialog.ApplyToDrawing();
    dialog.m_pTransaction = pTransaction;
    EXPECT_FALSE(dialog.m_modified);
    EXPECT_FALSE(dialog.GetDlgItem(kApplyButtonId)->IsWindowEnabled());
    for (POSITION position = dialog.m_records.GetHeadPosition(); position != nullptr;) {
      auto* pRecord = static_cast<CAttRcd*>(dialog.m_records.GetNext(position));
      // Makes the multi-line record the current one, as the box's text would go to the current
      // record.
      if (pRecord->m_isMText != 0) dialog.m_pCurrentRecord = pRecord;
    }
    dialog.ApplyToDrawing();
    // Here the dialog counts as modified although the text is not written; the call without a
    // transaction left the flag alone.
    EXPECT_TRUE(dialog.m_modified);
    // OK rather than Cancel, because a Cancel would take back a wrong write and hide it from the
    // checks below.
    return Click(IDOK);
  }});
  EXPECT_EQ(Title(), u"Site plan");
  KyDbAttribute* pNotes = nullptr;
  ASSERT_EQ(kydbOpenKyDbObject(pNotes, notesId, KyDb::kForRead), Qarn::eOk);
  // The \P is the paragraph break of multi-line text, so the untouched value has two lines.
  EXPECT_EQ(std::u16string(pNotes->textStringConst()), u"Levels in metres.\\PDo not scale.");
  pNotes->close();
}

}  // namespace
