/*
 * Loads the records of a reference read from a DXF file instead of one built in code, and compares
 * them with the attributes in the drawing. It has no fixture, so it collects the ids and releases
 * the records itself.
 */
#include "eattedit/records/AttRcdLoader.h"

#include <gtest/gtest.h>

#include "eattedit/records/AttRcd.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/OpenObject.h"
#include "tests/eattedit/records/RecordsTestDrawing.h"

namespace {

// title_block.dxf: block TITLE defines A (constant), B, A, a, A, Z; its one reference has
// A, B, A, C (invisible entity), A, a.
TEST(AttRcdLoaderDxfTest, TitleBlockRecordsAndPrompts) {
  RecordsTestDrawing drawing("title_block.dxf");
  KyDbObjectId referenceId = drawing.FirstModelSpaceEntity();
  KyDbBlockReference* pReference = nullptr;
  ASSERT_EQ(kydbOpenKyDbObject(pReference, referenceId, KyDb::kForRead), Qarn::eOk);
  // The ids are taken and the reference closed before loading, because the loader opens the
  // reference itself.
  std::vector<KyDbObjectId> attributeIds = pReference->attributeIds();
  pReference->close();
  CObList records;
  EXPECT_EQ(LoadAttRcds(referenceId, CString(u"TITLE"), records), Qarn::eOk);
  struct Expected {
    const KyChar* tag;
    const KyChar* value;
    const KyChar* prompt;
    size_t attribute;  // its position in the reference
  };
  // The constant A gives no prompt, so the three visible A attributes share two prompts and the
  // one at position 4 gets none. C at position 3 is left out, so position 4 becomes record 3.
  const Expected kExpected[] = {
      {u"A", u"one", u"First A", 0}, {u"B", u"bee", u"Prompt B", 1},  {u"A", u"two", u"Second A", 2},
      {u"A", u"three", u"", 4},      {u"a", u"small", u"Lower a", 5},
  };
  std::vector<CAttRcd*> loaded = RecordsOf(records);
  ASSERT_EQ(loaded.size(), std::size(kExpected));
  for (size_t i = 0; i < loaded.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(loaded[i]->m_index, static_cast<int>(i));
    EXPECT_EQ(loaded[i]->m_tag.str(), kExpected[i].tag);
    EXPECT_EQ(loaded[i]->m_value.str(), kExpected[i].value);
    EXPECT_EQ(loaded[i]->m_prompt.str(), kExpected[i].prompt);
    EXPECT_EQ(loaded[i]->m_attributeId, attributeIds.at(kExpected[i].attribute));
  }
  EXPECT_EQ(loaded[0]->m_layer.str(), u"TITLE");
  EXPECT_EQ(loaded[1]->m_layer.str(), u"0");
  ReleaseRecords(records);
}

}  // namespace
