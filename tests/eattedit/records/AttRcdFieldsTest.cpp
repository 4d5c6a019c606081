/*
 * Checks how LoadAttRcds deals with fields and multi-line text behind an attribute. A single-line
 * record gets a working field outside any database and, if the attribute has a field, a source
 * field that stays open until the records are released. A multi-line record gets a text copy
 * instead and neither field. The fault cases fail one step at a time and check what the record
 * still holds and that nothing is left open.
 */
#include "eattedit/records/AttRcdFields.h"

#include <gtest/gtest.h>

#include "host/db/KyDbField.h"
#include "host/db/KyDbMText.h"
#include "host/db/OpenObject.h"
#include "tests/eattedit/records/AttRcdLoaderFixture.h"

namespace {

using ky::db::HostCall;

constexpr const KyChar* kFieldCode = u"Sheet %<\\KyVar Filename>%";

class AttRcdFieldsTest : public AttRcdLoaderTest {
 protected:
  // One single-line attribute whose value is backed by a field.
  void AddFieldAttribute() {
    AddBlock({{u"A", u"PA"}});
    m_attributeId = AddAttribute(u"A", u"Sheet drawing.dxf");
    m_fieldId = m_drawing.AttachField(m_attributeId, kFieldCode);
  }
  // Opens and closes the attribute by itself, so it works before and after Load and leaves the
  // later IsClosed checks unaffected. After Load it also depends on the loader having closed the
  // attribute.
  std::u16string AttributeText() const {
    KyDbAttribute* pAttribute = nullptr;
    if (kydbOpenKyDbObject(pAttribute, m_attributeId, KyDb::kForRead) != Qarn::eOk) return u"(not readable)";
    std::u16string text = pAttribute->textStringConst();
    pAttribute->close();
    return text;
  }
  // Null unless there is exactly one record, so the tests' null check also catches a surplus
  // record.
  CAttRcd* OnlyRecord() {
    std::vector<CAttRcd*> records = RecordsOf(m_records);
    return records.size() == 1 ? records[0] : nullptr;
  }

  KyDbObjectId m_attributeId;
  KyDbObjectId m_fieldId;
};

TEST_F(AttRcdFieldsTest, AttributeWithoutFieldGetsEmptyWorkingField) {
  AddBlock({{u"A", u"PA"}});
  AddAttribute(u"A");
  ASSERT_EQ(Load(), Qarn::eOk);
  CAttRcd* pRecord = OnlyRecord();
  ASSERT_NE(pRecord, nullptr);
  ASSERT_NE(pRecord->m_pField, nullptr);
  // No database means that the field was never added to the drawing; no children means that it
  // holds no field code yet.
  EXPECT_EQ(pRecord->m_pField->database(), nullptr);
  EXPECT_EQ(pRecord->m_pField->childCount(), 0);
  EXPECT_EQ(pRecord->m_pSourceField, nullptr);
}

// The working field is an in-memory copy; the attribute's own field stays open for write as
// the source, and the attribute itself is closed with its value unchanged.
TEST_F(AttRcdFieldsTest, AttributeFieldIsCopiedAndItsSourceHeldOpen) {
  AddFieldAttribute();
  // Taken before Load, so that the last comparison can tell whether loading changed the
  // attribute's text.
  std::u16string shown = AttributeText();
  ASSERT_EQ(Load(), Qarn::eOk);
  CAttRcd* pRecord = OnlyRecord();
  ASSERT_NE(pRecord, nullptr);
  ASSERT_NE(pRecord->m_pField, nullptr);
  ASSERT_NE(pRecord->m_pSourceField, nullptr);
  EXPECT_EQ(pRecord->m_pField->database(), nullptr);
  EXPECT_EQ(pRecord->m_pField->childCount(), 1);
  // The source is the very field attached in the drawing, not a second copy.
  EXPECT_EQ(pRecord->m_pSourceField->objectId(), m_fieldId);
  EXPECT_TRUE(pRecord->m_pSourceField->isWriteEnabled());
  EXPECT_EQ(pRecord->m_pField->getFieldCode(KyDbField::kAddMarkers).str(),
            pRecord->m_pSourceField->getFieldCode(KyDbField::kAddMarkers).str());
  EXPECT_EQ(Text(pRecord->m_value), shown);
  EXPECT_EQ(AttributeText(), shown);
  EXPECT_EQ(Text(pRecord->m_prompt), u"PA");
  EXPECT_TRUE(IsClosed(m_attributeId));
  ExpectAllClosed();
}

// One failing step and what is left of the record. A failed upgrade of the attribute yields no
// record at all; a failed lookup or open of the field yields a record with neither field; a failed
// copy still leaves a working field but no source.
struct FieldFaultCase {
  const char* name;
  HostCall call;
  bool onField;  // the fault hits the field, else the attribute
  bool recordMade;
  bool workingField;
};

void PrintTo(const FieldFaultCase& value, std::ostream* pStream) { *pStream << value.name; }

const FieldFaultCase kFieldFaultCases[] = {
    {"AttributeCannotBeOpenedForWrite", HostCall::UpgradeOpen, false, false, false},
    {"FieldCannotBeLookedUp", HostCall::GetField, false, true, false},
    {"FieldCannotBeOpenedForWrite", HostCall::Open, true, true, false},
    {"FieldCannotBeCopied", HostCall::CopyField, true, true, true},
};

class AttRcdFieldFaultTest : public AttRcdFieldsTest, public ::testing::WithParamInterface<FieldFaultCase> {};

// Whatever fails, nothing stays open and no source field is kept.
TEST_P(AttRcdFieldFaultTest, FailedFieldStepGivesItsResult) {
  AddFieldAttribute();
  const FieldFaultCase& fault = GetParam();
  // Planned after the drawing is built, so that the setup cannot use the fault up, and bound to
  // one handle, so that the same call on another object is unaffected.
  ky::db::planFault(fault.call, (fault.onField ? m_fieldId : m_attributeId).handle(), Qarn::eNotOpenForWrite);
  // A field fault does not fail the load as a whole; the record alone shows it.
  ASSERT_EQ(Load(), Qarn::eOk);
  // Zero means that the fault was really hit; otherwise the case would pass or fail for the wrong
  // reason.
  EXPECT_EQ(ky::db::plannedFaultCount(), 0);
  CAttRcd* pRecord = OnlyRecord();
  ASSERT_EQ(pRecord != nullptr, fault.recordMade);
  if (pRecord != nullptr) {
    EXPECT_EQ(pRecord->m_pField != nullptr, fault.workingField);
    EXPECT_EQ(pRecord->m_pSourceField, nullptr);
  }
  EXPECT_TRUE(IsClosed(m_attributeId));
  // Unlike after a successful load, where the field stays open as the source, a failed step has to
  // close it.
  EXPECT_TRUE(IsClosed(m_fieldId));
  ExpectAllClosed();
}

INSTANTIATE_TEST_SUITE_P(Cases, AttRcdFieldFaultTest, ::testing::ValuesIn(kFieldFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A multi-line record keeps its own copy of the text, field included, and no working field.
TEST_F(AttRcdFieldsTest, MultiLineAttributeGetsItsOwnTextCopy) {
  AddBlock({{u"NOTE", u"Notes"}});
  KyDbMText mtext;
  mtext.setContents(u"First\\PSecond");
  mtext.setWidth(40.0);
  mtext.setAttachment(KyDbMText::kMiddleCenter);
  auto* pAttribute = new KyDbAttribute();
  pAttribute->setTag(u"NOTE");
  pAttribute->setMTextAttribute(&mtext);
  KyDbObjectId attributeId = m_drawing.AddAttribute(m_referenceId, pAttribute);
  m_drawing.AttachField(attributeId, kFieldCode);
  ASSERT_EQ(Load(), Qarn::eOk);
  CAttRcd* pRecord = OnlyRecord();
  ASSERT_NE(pRecord, nullptr);
  EXPECT_EQ(pRecord->m_isMText, 1);
  ASSERT_NE(pRecord->m_pMText, nullptr);
  EXPECT_EQ(pRecord->m_pMText->database(), nullptr);
  EXPECT_EQ(std::u16string(pRecord->m_pMText->contentsConst()), u"First\\PSecond");
  // The contents above compare as plain text, so this is what shows that the field came along with
  // the copy.
  EXPECT_TRUE(pRecord->m_pMText->hasFields());
  EXPECT_DOUBLE_EQ(pRecord->m_boundaryWidth, 40.0);
  EXPECT_EQ(pRecord->m_mtextAttachment, KyDbMText::kMiddleCenter);
  EXPECT_EQ(pRecord->m_pField, nullptr);
  EXPECT_EQ(pRecord->m_pSourceField, nullptr);
  EXPECT_EQ(Text(pRecord->m_prompt), u"Notes");
  EXPECT_TRUE(IsClosed(attributeId));
}

}  // namespace
