#include <gtest/gtest.h>

#include "host/db/KyDbAttribute.h"

namespace {

void justifyAndMirror(KyDbText& text) {
  text.setHorizontalMode(KyDb::kTextRight);
  text.setVerticalMode(KyDb::kTextTop);
  text.mirrorInX(true);
  text.mirrorInY(true);
}

// The attribute's own modes sit right after its text's justification: a copy takes both, and
// assigning the text part alone leaves the attribute's modes as they were.
TEST(AttributeModes, StayApartFromTheTextsJustification) {
  KyDbAttribute attribute;
  ASSERT_EQ(attribute.setAttributeFlags(13), Qarn::eOk);  // invisible, verifiable, preset
  ASSERT_EQ(attribute.setLockPositionInBlock(true), Qarn::eOk);
  justifyAndMirror(attribute);
  ASSERT_EQ(attribute.convertIntoMTextAttribute(), Qarn::eOk);
  KyDbAttribute copy;
  copy = attribute;
  static_cast<KyDbText&>(copy) = KyDbText();
  EXPECT_EQ(copy.attributeFlags(), 13);
  EXPECT_TRUE(copy.lockPositionInBlock());
  EXPECT_TRUE(copy.isMTextAttribute());
  EXPECT_EQ(copy.horizontalMode(), KyDb::kTextLeft);
  EXPECT_FALSE(copy.isMirroredInY());
  justifyAndMirror(copy);
  static_cast<KyDbText&>(attribute) = copy;
  EXPECT_EQ(attribute.attributeFlags(), 13);
  EXPECT_EQ(attribute.verticalMode(), KyDb::kTextTop);
  EXPECT_TRUE(attribute.isMirroredInX());
  ASSERT_EQ(copy.convertIntoMTextAttribute(false), Qarn::eOk);
  EXPECT_FALSE(copy.isMTextAttribute());
  EXPECT_TRUE(attribute.isMTextAttribute());
}

}  // namespace
