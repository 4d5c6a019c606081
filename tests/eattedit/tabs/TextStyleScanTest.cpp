/*
 * Fills a drawing with styles that each differ in one way, then checks three things: which styles
 * are offered by name, which can still be read by id, and what a chosen style passes on to the
 * tab's controls. The constructor adds the styles before each test, and their order there is the
 * order the list tests expect. Some tests plan host failures, so the destructor clears whatever is
 * left over.
 */
#include "eattedit/tabs/TextStyleScan.h"

#include <gtest/gtest.h>

#include <vector>

#include "eattedit/tabs/TextOptionNumbers.h"
#include "host/db/FaultInjection.h"
#include "host/db/KyDbSymbolTables.h"
#include "host/db/OpenObject.h"
#include "tests/eattedit/records/RecordsTestDrawing.h"

// A drawing whose styles hold one of each kind the Text Options tab tells apart: the default
// Standard (no fixed height), a fixed height, both mirror flags, a vertical style, a shape file,
// an externally referenced style and an erased one.

namespace {

// The rows in the constructor fill these fields by position, so a new field belongs at the end. A
// field left out keeps its default, which describes a plain horizontal style with no fixed height.
struct StyleSetup {
  const KyChar* name;
  double textSize = 0.0;
  std::uint8_t flagBits = 0;
  bool vertical = false;
  bool shapeFile = false;
  bool erased = false;
};

class TextStyleScanTest : public ::testing::Test {
 protected:
  TextStyleScanTest() {
    for (const StyleSetup& setup :
         {StyleSetup{u"Fixed", 2.5}, StyleSetup{u"Mirrored", 0.0, 0x06}, StyleSetup{u"Shapes", 0.0, 0, false, true},
          StyleSetup{u"SITE|NOTES"}, StyleSetup{u"Gone", 0.0, 0, false, false, true},
          StyleSetup{u"Upright", 0.0, 0, true}}) {
      AddStyle(setup);
    }
  }
  ~TextStyleScanTest() override { ky::db::clearFaults(); }

  // Returns void because ASSERT_EQ can only be used in such a function. A failed assertion leaves
  // this call alone, and the constructor goes on to the next style.
  void AddStyle(const StyleSetup& setup) {
    KyDbTextStyleTable* pTable = nullptr;
    ASSERT_EQ(m_drawing.Database().getSymbolTable(pTable, KyDb::kForWrite), Qarn::eOk);
    auto* pStyle = new KyDbTextStyleTableRecord();
    pStyle->setName(setup.name);
    pStyle->setTextSize(setup.textSize);
    pStyle->setFlagBits(setup.flagBits);
    pStyle->setIsVertical(setup.vertical);
    pStyle->setIsShapeFile(setup.shapeFile);
    KyDbObjectId id;
    EXPECT_EQ(pTable->add(id, pStyle), Qarn::eOk);
    // Erased only after the add, so the table holds a record that has an id and is marked erased,
    // rather than no record at all.
    if (setup.erased) pStyle->erase();
    pStyle->close();
    pTable->close();
  }

  // Returns a default id when the table cannot be opened. The status of getAt is dropped, so a
  // misspelt name shows up only in the comparison that uses the id.
  KyDbObjectId StyleId(const KyChar* name) {
    KyDbTextStyleTable* pTable = nullptr;
    KyDbObjectId id;
    if (m_drawing.Database().getSymbolTable(pTable, KyDb::kForRead) != Qarn::eOk) return id;
    pTable->getAt(name, id, true);
    pTable->close();
    return id;
  }

  RecordsTestDrawing m_drawing;
};

TEST_F(TextStyleScanTest, TheListLeavesOutReferencedShapeFileAndErasedStyles) {
  std::vector<CString> names;
  ASSERT_TRUE(OfferedTextStyleNames(names));
  // The whole vector is compared, so order counts: Standard comes from the drawing itself, and
  // Upright is last because it was added last.
  EXPECT_EQ(names, (std::vector<CString>{u"Standard", u"Fixed", u"Mirrored", u"Upright"}));
  TextStyleFacts facts;
  // The name "fixed" differs from the listed Fixed only in case, so the lookup must be
  // case-sensitive.
  for (const KyChar* unlisted : {u"Shapes", u"SITE|NOTES", u"Gone", u"fixed", u""}) {
    EXPECT_EQ(FindOfferedTextStyle(unlisted, facts), StyleLookup::NotFound) << ky::win::toUtf8(unlisted);
  }
}

// A record's own style is read even when the list leaves it out.
TEST_F(TextStyleScanTest, ARecordsUnlistedStyleIsStillRead) {
  TextStyleFacts facts;
  ASSERT_EQ(ReadTextStyle(StyleId(u"Shapes"), facts), StyleLookup::Found);
  EXPECT_EQ(facts.id, StyleId(u"Shapes"));
  EXPECT_EQ(ReadTextStyle(KyDbObjectId(), facts), StyleLookup::NotFound);
}

struct ContributionCase {
  const KyChar* style;
  const KyChar* heightText;  // null: the height edit keeps its text
  bool backwards;
  bool upsideDown;
  TextStyleDirection direction;
};

TEST_F(TextStyleScanTest, AChosenStyleContributesItsHeightFlagsAndDirection) {
  // Mirrored was added with flag bits 0x06, which are two bits, and its row expects both mirror
  // flags to be set.
  const ContributionCase cases[] = {
      {u"Standard", nullptr, false, false, TextStyleDirection::Horizontal},
      {u"Fixed", u"2.5", false, false, TextStyleDirection::Horizontal},
      {u"Mirrored", nullptr, true, true, TextStyleDirection::Horizontal},
      {u"Upright", nullptr, false, false, TextStyleDirection::Vertical},
  };
  for (const ContributionCase& c : cases) {
    SCOPED_TRACE(ky::win::toUtf8(c.style));
    TextStyleFacts facts;
    ASSERT_EQ(FindOfferedTextStyle(c.style, facts), StyleLookup::Found);
    EXPECT_EQ(facts.id, StyleId(c.style));
    EXPECT_EQ(facts.direction, c.direction);
    StyleContribution contribution = ContributionOf(facts, AnnotativeLock::Free);
    // A text size of 0 must give no fixed height at all, not a height of 0; only Fixed, with 2.5,
    // has one.
    EXPECT_EQ(contribution.fixedHeight.has_value(), c.heightText != nullptr);
    // EXPECT_EQ does not stop the test, so both sides are tested again before either is
    // dereferenced.
    if (contribution.fixedHeight && c.heightText) {
      EXPECT_EQ(DistanceText(*contribution.fixedHeight), c.heightText);
    }
    EXPECT_EQ(contribution.backwards, c.backwards);
    EXPECT_EQ(contribution.upsideDown, c.upsideDown);
    EXPECT_EQ(contribution.annotative, std::optional<bool>(false));
    // While locked, the style must contribute no annotative value. That differs from the false it
    // gives when free, which is why the field is optional.
    EXPECT_EQ(ContributionOf(facts, AnnotativeLock::Locked).annotative, std::nullopt);
  }
}

TEST_F(TextStyleScanTest, AnUnreadableTableOffersNothingAndFindsNothing) {
  KyDbObjectId tableId = m_drawing.Database().textStyleTableId();
  ky::db::planFault(ky::db::HostCall::NewIterator, tableId.handle(), Qarn::eNotOpenForWrite);
  std::vector<CString> names;
  EXPECT_FALSE(OfferedTextStyleNames(names));
  EXPECT_TRUE(names.empty());
  // A planned fault is used up by the call it hits, so the lookup needs its own. Its result must
  // be TableUnreadable, to keep a failed scan apart from a name that is not there.
  ky::db::planFault(ky::db::HostCall::NewIterator, tableId.handle(), Qarn::eNotOpenForWrite);
  TextStyleFacts facts;
  EXPECT_EQ(FindOfferedTextStyle(u"Standard", facts), StyleLookup::TableUnreadable);
}

// A style whose record cannot be opened is passed over; the rest are still listed.
TEST_F(TextStyleScanTest, AStyleThatCannotBeOpenedIsPassedOver) {
  // StyleId runs before the fault is planned, so its own table access cannot use the fault up.
  ky::db::planFault(ky::db::HostCall::Open, StyleId(u"Fixed").handle(), Qarn::eWasErased);
  std::vector<CString> names;
  ASSERT_TRUE(OfferedTextStyleNames(names));
  EXPECT_EQ(names, (std::vector<CString>{u"Standard", u"Mirrored", u"Upright"}));
}

}  // namespace
