/*
 * Checks which attributes of a reference become records, which prompt each gets and which
 * properties are copied. The pairing rule is that the nth attribute with a tag takes the nth
 * usable definition with exactly that tag, whatever the order of other tags. Tests build the block
 * first, then its attributes, change the drawing if needed, and only then call Load. Each record
 * list is also checked for indexes that run from 0 without gaps.
 */
#include "eattedit/records/AttRcdLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eattedit/records/AttRcd.h"
#include "host/db/KyDbAnnotativeObjectPE.h"
#include "host/db/OpenObject.h"
#include "tests/eattedit/records/AttRcdLoaderFixture.h"

namespace {

// A row gives definitions, attribute tags in reference order and the expected records. With
// definitions A:P1 and A:P2, three A attributes get P1, P2 and an empty prompt, as a prompt is
// used once. With TAG:Upper and tag:Lower, the attribute "Tag" gets none because case counts.
// Definitions that match no attribute, such as X in the second row, are ignored, and a constant
// definition does not use up a turn.
struct PairingCase {
  const char* name;
  std::vector<Definition> definitions;
  std::vector<const KyChar*> attributeTags;
  std::vector<Expected> records;
};

void PrintTo(const PairingCase& value, std::ostream* pStream) { *pStream << value.name; }

const PairingCase kPairingCases[] = {
    {"NoAttributes", {{u"A", u"P1"}}, {}, {}},
    {"TwoDuplicateTags",
     {{u"X", u"PX"}, {u"A", u"P1"}, {u"B", u"PB"}, {u"A", u"P2"}},
     {u"A", u"B", u"A"},
     {{u"A", u"P1"}, {u"B", u"PB"}, {u"A", u"P2"}}},
    {"ThreeDuplicateTagsTwoDefinitions",
     {{u"A", u"P1"}, {u"A", u"P2"}},
     {u"A", u"A", u"A"},
     {{u"A", u"P1"}, {u"A", u"P2"}, {u"A", u""}}},
    {"CaseDifferingTags",
     {{u"TAG", u"Upper"}, {u"tag", u"Lower"}},
     {u"tag", u"Tag", u"TAG"},
     {{u"tag", u"Lower"}, {u"Tag", u""}, {u"TAG", u"Upper"}}},
    {"ConstantDefinitionFirst", {{u"A", u"Constant", true}, {u"A", u"P1"}}, {u"A"}, {{u"A", u"P1"}}},
    {"ReferenceOrderDiffers",
     {{u"A", u"PA"}, {u"B", u"PB"}, {u"C", u"PC"}},
     {u"C", u"A", u"B"},
     {{u"C", u"PC"}, {u"A", u"PA"}, {u"B", u"PB"}}},
    {"UnmatchedTags", {{u"A", u"PA"}, {u"Z", u"PZ"}}, {u"B"}, {{u"B", u""}}},
};

class AttRcdPairingTest : public AttRcdLoaderTest, public ::testing::WithParamInterface<PairingCase> {};

TEST_P(AttRcdPairingTest, PairsPromptsByExactTagInOrder) {
  AddBlock(GetParam().definitions);
  for (const KyChar* tag : GetParam().attributeTags) AddAttribute(tag);
  EXPECT_EQ(Load(), Qarn::eOk);
  ExpectRecords(GetParam().records);
  // Opening the definitions to read their prompts must not leave any of them open.
  ExpectAllClosed();
}

INSTANTIATE_TEST_SUITE_P(Cases, AttRcdPairingTest, ::testing::ValuesIn(kPairingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AttRcdLoaderTest, DeletedDefinitionLeavesItsAttributeWithoutPrompt) {
  AddBlock({{u"A", u"PA"}, {u"B", u"PB"}});
  AddAttribute(u"A");
  AddAttribute(u"B");
  // Erased after the block was built, so the reference still has an attribute A that no definition
  // describes; B must keep its own prompt.
  m_drawing.Erase(m_definitionIds[0]);
  EXPECT_EQ(Load(), Qarn::eOk);
  ExpectRecords({{u"A", u""}, {u"B", u"PB"}});
}

TEST_F(AttRcdLoaderTest, ErasedAttributeIsSkippedWithoutGapInIndex) {
  AddBlock({{u"A", u"PA"}, {u"B", u"PB"}, {u"C", u"PC"}});
  KyDbObjectId first = AddAttribute(u"A");
  m_drawing.Erase(AddAttribute(u"B"));
  KyDbObjectId last = AddAttribute(u"C");
  EXPECT_EQ(Load(), Qarn::eOk);
  // C comes third in the reference but has to get index 1, which ExpectRecords checks.
  ExpectRecords({{u"A", u"PA"}, {u"C", u"PC"}});
  std::vector<CAttRcd*> records = RecordsOf(m_records);
  EXPECT_EQ(records[0]->m_attributeId, first);
  EXPECT_EQ(records[1]->m_attributeId, last);
}

// The entity's visibility leaves an attribute out; the attribute's own invisible mode does not.
TEST_F(AttRcdLoaderTest, ConstantAndHiddenAttributesAreNotEdited) {
  AddBlock({{u"A", u"PA"}, {u"B", u"PB"}, {u"C", u"PC"}});
  auto* pConstant = new KyDbAttribute();
  pConstant->setTag(u"A");
  pConstant->setConstant(true);
  m_drawing.AddAttribute(m_referenceId, pConstant);
  auto* pHidden = new KyDbAttribute();
  pHidden->setTag(u"B");
  pHidden->setVisibility(KyDb::kInvisible);
  m_drawing.AddAttribute(m_referenceId, pHidden);
  auto* pInvisibleMode = new KyDbAttribute();
  pInvisibleMode->setTag(u"C");
  pInvisibleMode->setInvisible(true);
  m_drawing.AddAttribute(m_referenceId, pInvisibleMode);
  EXPECT_EQ(Load(), Qarn::eOk);
  // The constant A and the hidden B drop out, so C is record 0. All three have a definition with a
  // prompt, so the prompts play no part in the choice.
  ExpectRecords({{u"C", u"PC"}});
}

TEST_F(AttRcdLoaderTest, ReadsEntityAndTextProperties) {
  // No definitions are needed, as only the attribute's own properties are checked.
  AddBlock({});
  auto* pAttribute = new KyDbAttribute();
  pAttribute->setTag(u"A");
  pAttribute->setTextString(u"Value");
  pAttribute->setColorIndex(3);
  pAttribute->setLineWeight(KyDb::kLnWt035);
  pAttribute->setPlotStyleName(u"Style1");
  // Height, rotation, oblique angle and width factor all differ, so two swapped fields would show.
  pAttribute->setHeight(3.5);
  pAttribute->setRotation(0.5);
  pAttribute->setOblique(0.25);
  pAttribute->setWidthFactor(0.8);
  pAttribute->setHorizontalMode(KyDb::kTextCenter);
  pAttribute->setVerticalMode(KyDb::kTextTop);
  pAttribute->mirrorInX(true);
  KyDbObjectId attributeId = m_drawing.AddAttribute(m_referenceId, pAttribute);
  EXPECT_EQ(Load(), Qarn::eOk);
  std::vector<CAttRcd*> records = RecordsOf(m_records);
  ASSERT_EQ(records.size(), 1u);
  const CAttRcd& record = *records[0];
  EXPECT_EQ(record.m_attributeId, attributeId);
  EXPECT_EQ(Text(record.m_value), u"Value");
  // Layer, linetype and text style are not set above, so these checks cover the values the
  // attribute has from the drawing.
  EXPECT_EQ(Text(record.m_layer), u"0");
  EXPECT_EQ(Text(record.m_linetype), u"ByLayer");
  EXPECT_EQ(Text(record.m_plotStyle), u"Style1");
  EXPECT_EQ(record.m_entityColor.colorIndex(), 3);
  EXPECT_EQ(record.m_entityLineWeight, KyDb::kLnWt035);
  EXPECT_EQ(record.m_styleId, m_drawing.Database().textstyle());
  EXPECT_DOUBLE_EQ(record.m_height, 3.5);
  EXPECT_DOUBLE_EQ(record.m_rotation, 0.5);
  EXPECT_DOUBLE_EQ(record.m_oblique, 0.25);
  EXPECT_DOUBLE_EQ(record.m_widthFactor, 0.8);
  EXPECT_EQ(record.m_horizontalMode, KyDb::kTextCenter);
  EXPECT_EQ(record.m_verticalMode, KyDb::kTextTop);
  EXPECT_EQ(record.m_mirroredInX, 1);
  // Only the X mirroring was set, so this catches a loader that reads one flag for both.
  EXPECT_EQ(record.m_mirroredInY, 0);
  EXPECT_EQ(record.m_isMText, 0);
  EXPECT_EQ(record.m_pMText, nullptr);
}

TEST_F(AttRcdLoaderTest, AnnotativeFlagsOfAttributeAndBlockReference) {
  AddBlock({});
  KyDbObjectId plainId = AddAttribute(u"PLAIN");
  KyDbObjectId scaledId = AddAttribute(u"SCALED");
  // One attribute and the reference are made annotative, the other attribute is not, so that the
  // two flags in a record can be told apart. Each object is closed again, as the loader opens them
  // itself.
  for (KyDbObjectId id : {scaledId, m_referenceId}) {
    KyDbObject* pObject = nullptr;
    ASSERT_EQ(kydbOpenKyDbObject(pObject, id, KyDb::kForWrite), Qarn::eOk);
    EXPECT_EQ(KyDbAnnotativeObjectPE::instance()->setAnnotative(pObject, true), Qarn::eOk);
    pObject->close();
  }
  EXPECT_EQ(Load(), Qarn::eOk);
  std::vector<CAttRcd*> records = RecordsOf(m_records);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]->m_attributeId, plainId);
  // The block's flag must not spill over into the attribute's own: the plain attribute stays false
  // here although its reference is annotative, while both records carry the reference's flag.
  EXPECT_FALSE(records[0]->m_annotative);
  EXPECT_TRUE(records[1]->m_annotative);
  EXPECT_TRUE(records[0]->m_blockAnnotative);
  EXPECT_TRUE(records[1]->m_blockAnnotative);
}

}  // namespace
