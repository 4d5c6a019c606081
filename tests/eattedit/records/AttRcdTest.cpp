/*
 * Checks a CAttRcd at both ends of its life: the values a fresh record holds, and what
 * DeleteAttRcds frees when it empties a list of records. No drawing or document is needed, since
 * the record, its text and its field are made directly in the test.
 */
#include "eattedit/records/AttRcd.h"

#include <gtest/gtest.h>

#include "host/db/KyDbField.h"
#include "host/db/KyDbMText.h"

namespace {

TEST(AttRcdTest, ConstructionGivesTheRecordDefaults) {
  CAttRcd record;
  EXPECT_EQ(record.m_index, 0);
  for (const CString* pText :
       {&record.m_tag, &record.m_layer, &record.m_linetype, &record.m_prompt, &record.m_value, &record.m_plotStyle}) {
    EXPECT_TRUE(pText->IsEmpty());
  }
  EXPECT_TRUE(record.m_attributeId.isNull());
  EXPECT_TRUE(record.m_styleId.isNull());
  EXPECT_EQ(record.m_mirroredInX, 0);
  EXPECT_EQ(record.m_mirroredInY, 0);
  EXPECT_EQ(record.m_duplicateTag, 0);
  EXPECT_TRUE(record.m_entityColor.isByACI());
  EXPECT_EQ(record.m_entityColor.colorIndex(), 7);
  for (double number :
       {record.m_height, record.m_rotation, record.m_oblique, record.m_widthFactor, record.m_boundaryWidth}) {
    EXPECT_EQ(number, 0.0);
  }
  EXPECT_FALSE(record.m_annotative);
  EXPECT_FALSE(record.m_blockAnnotative);
  EXPECT_EQ(record.m_horizontalMode, 0);
  EXPECT_EQ(record.m_verticalMode, 0);
  EXPECT_EQ(record.m_mtextAttachment, 1);
  EXPECT_EQ(record.m_entityLineWeight, -1);
  EXPECT_EQ(record.m_pField, nullptr);
  EXPECT_EQ(record.m_pSourceField, nullptr);
  EXPECT_EQ(record.m_isMText, 0);
  EXPECT_EQ(record.m_pMText, nullptr);
}

// The record releases its multi-line text; its working field belongs to the field handling,
// so deleting the record must leave it alive.
TEST(AttRcdTest, DestructionReleasesTheTextCopyButNotTheFields) {
  // The field lives on the stack, so a record that deleted m_pField would free memory that never
  // came from new.
  KyDbField field(u"%<\\KyVar Filename>%", true);
  auto* pRecord = new CAttRcd();
  pRecord->m_pMText = new KyDbMText();
  pRecord->m_pField = &field;
  CObList records;
  records.AddTail(pRecord);
  DeleteAttRcds(records);
  EXPECT_TRUE(records.IsEmpty());
  // Reads the field's own data after the delete, so that a field destroyed with its record shows
  // up here.
  EXPECT_EQ(field.childCount(), 1);
  // The list is already empty now; a second call must cope with that.
  DeleteAttRcds(records);
  EXPECT_TRUE(records.IsEmpty());
}

}  // namespace
