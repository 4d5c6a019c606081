#include "host/dxf/DxfDrawing.h"

#include "host/dxf/DrawingLoader.h"
#include "host/dxf/DxfFile.h"
#include "host/dxf/RecordFields.h"
#include "tests/host/dxf/DrawingView.h"
#include "tests/host/dxf/DxfTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ky::dxf {
namespace {

// Groups as a file writes them, their codes right-aligned in three places.
std::string rightAligned(std::initializer_list<std::pair<int, std::string_view>> groups) {
  std::string text;
  for (const auto& [code, value] : groups) {
    std::string number = std::to_string(code);
    text += std::string(number.size() < 3 ? 3 - number.size() : 0, ' ') + number + "\n" + std::string(value) + "\n";
  }
  return text;
}

// The fixture with entities of handles F00 to F04 put first in its ENTITIES section.
std::string withEntities(const std::string& entities) {
  std::string drawing = test::readBytes(test::fixturePath("r2018_features.dxf"));
  drawing.insert(drawing.find("ENTITIES\n") + 9, entities);
  // The seed past the handles added, as a save writes it.
  const std::string seed = "$HANDSEED\n  5\n";
  drawing.replace(drawing.find(seed) + seed.size(), 3, "F05");
  return drawing;
}

// A reference to the fixture's block TB with attributes whose groups the file spells in every
// way the writer knows and in ways it does not: fixed decimals, the shortest spelling with and
// without a point, a negative zero (kept as text), blanks, padded and signed whole numbers, more decimals than
// a double holds, a handle with a leading zero, an owner that is not the reference, a layer
// named in another case than its record, and groups of under four bytes, kept as text.
std::string spelledDrawing() {
  const std::string reference = rightAligned({
      {0, "INSERT"},
      {5, "F00"},
      {330, "1F"},
      {100, "AcDbEntity"},
      {8, "0"},
      {100, "AcDbBlockReference"},
      {66, "1"},
      {2, "TB"},
      {10, "1.000000"},
      {20, "2.50"},
      {30, "0"},
      {0, "ATTRIB"},
      {5, "F01"},
      {330, "F00"},
      {100, "AcDbEntity"},
      {8, "0"},
      {100, "AcDbText"},
      {10, "1.000000"},
      {20, "-0.0"},
      {30, "0.0"},
      {40, "2.5"},
      {1, "spelled"},
      {7, "Standard"},
      {100, "AcDbAttribute"},
      {2, "FIRST"},
      {70, "0"},
      {0, "ATTRIB"},
      {5, "0F02"},
      {330, "F00"},
      {100, "AcDbEntity"},
      {8, "title"},
      {100, "AcDbText"},
      {10, " 1.5"},
      {20, "1e+20"},
      {30, "0.1000000000000000055511"},
      {40, "1000"},
      {1, ""},
      {100, "AcDbAttribute"},
      {2, "SECOND"},
      {70, "     0"},
      {0, "ATTRIB"},
      {5, "F03"},
      {330, "1F"},
      {100, "AcDbEntity"},
      {8, "0"},
      {100, "AcDbText"},
      {10, "+2.0"},
      {20, "0.0"},
      {30, "0.0"},
      {40, "2.5"},
      {1, "owned elsewhere"},
      {100, "AcDbAttribute"},
      {2, "THIRD"},
      {70, "0"},
      {0, "SEQEND"},
      {5, "F04"},
      {330, "F00"},
      {100, "AcDbEntity"},
      {8, "0"},
  });
  return withEntities(reference);
}

std::unique_ptr<KyDbDatabase> read(const std::string& data) {
  DxfResult<std::unique_ptr<KyDbDatabase>> database = readDxfDrawing(data);
  EXPECT_TRUE(database) << database.error().text();
  return database ? std::move(database.value()) : nullptr;
}

// The groups of the first record of the file's ENTITIES section.
TagList firstEntity(const std::string& data) {
  DxfResult<DxfFile> file = readDxfFile(data);
  const DxfSection* entities = file ? file.value().section("ENTITIES") : nullptr;
  if (!entities || entities->tags.empty()) return {};
  RecordSpan first = splitRecords(file.value(), *entities).front();
  return TagList(entities->tags.begin() + first.begin, entities->tags.begin() + first.end);
}

// The codes of the attribute's kept groups that are derived from it.
std::vector<int> derivedCodes(KyDbDatabase& database, const std::u16string& tag) {
  KyDbAttribute* attribute = nullptr;
  if (kydbOpenObject(attribute, test::findAttribute(database, tag), KyDb::kForRead) != Qarn::eOk) return {-1};
  std::vector<int> codes;
  for (db::RawTag group : attribute->rawTags())
    if (group.derived) codes.push_back(group.code);
  attribute->close();
  return codes;
}

// Only what the writer gives back to the byte is derived, so the save is the file itself, in
// ASCII and through binary; what is not stays as the file had it.
TEST(DerivedGroupsTest, WhatIsDerivedIsWrittenBackAsTheFileSpelledIt) {
  const std::string drawing = spelledDrawing();
  std::unique_ptr<KyDbDatabase> database = read(drawing);
  ASSERT_TRUE(database);
  EXPECT_EQ(derivedCodes(*database, u"FIRST"), (std::vector<int>{5, 330, 10, 1, 7, 2}));
  EXPECT_EQ(derivedCodes(*database, u"SECOND"), (std::vector<int>{330, 20, 40, 2}));
  EXPECT_EQ(derivedCodes(*database, u"THIRD"), (std::vector<int>{5, 1, 2}));
  EXPECT_EQ(writeDxfDrawing(*database), drawing);

  DxfResult<std::string> binary = encodeDxfDrawing(*database, SaveEncoding::Binary);
  ASSERT_TRUE(binary) << binary.error().text();
  std::unique_ptr<KyDbDatabase> fromBinary = read(binary.value());
  ASSERT_TRUE(fromBinary);
  DxfResult<std::string> again = encodeDxfDrawing(*fromBinary, SaveEncoding::Binary);
  ASSERT_TRUE(again) << again.error().text();
  EXPECT_EQ(again.value(), binary.value());
}

// A text in a coordinate system of its own has its points taken again from the world's, which
// can round a coordinate: such a point keeps the file's text whole, the coordinates that would
// come back too, so that the save is the file itself and a coordinate kept as text beside derived
// ones is not written over for the rounding.
TEST(DerivedGroupsTest, APointThatDoesNotComeBackWholeKeepsItsText) {
  // The normal's z is 0.8.
  struct Case {
    std::string_view x, y, z, normalX, normalY;
  };
  const Case cases[] = {
      {"12.345678", "0", "1.25", "0.6", "0.0"},    // a short y, kept as text, rounds
      {"12.3456", "7.891", "1.25", "0.6", "0.0"},  // a derived z rounds
      {"0.1", "1234.5678", "3.3", "0.0", "0.6"},   // a short z rounds beside a derived y
  };
  for (const Case& c : cases) {
    const std::string drawing = withEntities(rightAligned({
        {0, "TEXT"},
        {5, "F00"},
        {330, "1F"},
        {100, "AcDbEntity"},
        {8, "0"},
        {100, "AcDbText"},
        {10, c.x},
        {20, c.y},
        {30, c.z},
        {40, "2.5"},
        {1, "in its own plane"},
        {210, c.normalX},
        {220, c.normalY},
        {230, "0.8"},
        {100, "AcDbText"},
    }));
    std::unique_ptr<KyDbDatabase> database = read(drawing);
    ASSERT_TRUE(database);
    const std::string saved = writeDxfDrawing(*database);
    EXPECT_EQ(test::groupTexts(firstEntity(saved)), test::groupTexts(firstEntity(drawing)));
    EXPECT_TRUE(saved == drawing);
  }
}

// An edited value is spelled as the file spelled the group, unless that would round it; the
// handle and owner stay the database's.
TEST(DerivedGroupsTest, EditedValuesKeepTheFilesSpellingWhereItHoldsThem) {
  std::unique_ptr<KyDbDatabase> database = read(spelledDrawing());
  ASSERT_TRUE(database);
  KyDbAttribute* first = nullptr;
  ASSERT_EQ(kydbOpenObject(first, test::findAttribute(*database, u"FIRST"), KyDb::kForWrite), Qarn::eOk);
  first->setPosition(KyGePoint3d(1.25, 1.0 / 3.0, 0.0));
  first->setHeight(3.75);
  first->setTextString(u"edited");
  first->close();
  TagList saved = test::savedAttribute(writeDxfDrawing(*database), "FIRST");
  EXPECT_EQ(test::groupTexts(saved),
            (std::vector<std::string>{"0:ATTRIB", "5:F01", "330:F00", "100:AcDbEntity", "8:0", "100:AcDbText",
                                      "10:1.250000", "20:0.3333333333333333", "30:0.0", "40:3.75", "1:edited",
                                      "7:Standard", "100:AcDbAttribute", "2:FIRST", "70:0"}));
}

// A negative zero keeps its text when an edit takes the point again: the value is the same 0.
TEST(DerivedGroupsTest, ANegativeZeroKeepsItsSignWhenItsPointIsEdited) {
  std::unique_ptr<KyDbDatabase> database = read(spelledDrawing());
  ASSERT_TRUE(database);
  KyDbAttribute* first = nullptr;
  ASSERT_EQ(kydbOpenObject(first, test::findAttribute(*database, u"FIRST"), KyDb::kForWrite), Qarn::eOk);
  first->setPosition(KyGePoint3d(2.0, 0.0, 0.0));
  first->close();
  TagList saved = test::savedAttribute(writeDxfDrawing(*database), "FIRST");
  EXPECT_EQ(readText(saved, Field::Position), "2.000000");
  std::optional<std::size_t> x = RecordFields(saved).find(Field::Position, Part::Main);
  ASSERT_TRUE(x);
  EXPECT_EQ(std::string(saved[*x + 1].value.view()), "-0.0");
}

// An angle that an edit of something else moves by a rounding (a fit attribute's rotation taken
// again from its baseline) keeps the file's text, as the writer keeps any angle that comes out at
// the same place: the attribute's rotation and oblique angle, the reference's rotation.
TEST(DerivedGroupsTest, AnAngleMovedByARoundingKeepsTheFilesText) {
  std::string drawing = spelledDrawing();
  const std::string position = rightAligned({{10, "1.000000"}, {20, "2.50"}, {30, "0"}});
  drawing.replace(drawing.find(position), position.size(), position + rightAligned({{50, "33.3"}}));
  const std::string height = rightAligned({{40, "2.5"}, {1, "spelled"}});
  drawing.replace(drawing.find(height), height.size(),
                  rightAligned({{40, "2.5"}, {50, "33.3"}, {51, "15"}, {1, "spelled"}}));
  std::unique_ptr<KyDbDatabase> database = read(drawing);
  ASSERT_TRUE(database);
  KyDbAttribute* first = nullptr;
  ASSERT_EQ(kydbOpenObject(first, test::findAttribute(*database, u"FIRST"), KyDb::kForWrite), Qarn::eOk);
  first->setRotation(std::nextafter(first->rotation(), 1.0));
  first->setOblique(std::nextafter(first->oblique(), 1.0));
  KyDbObjectId referenceId = first->ownerId();
  first->close();
  KyDbBlockReference* reference = nullptr;
  ASSERT_EQ(kydbOpenObject(reference, referenceId, KyDb::kForWrite), Qarn::eOk);
  reference->setRotation(std::nextafter(reference->rotation(), 1.0));
  reference->close();

  const std::string saved = writeDxfDrawing(*database);
  TagList attribute = test::savedAttribute(saved, "FIRST");
  EXPECT_EQ(readText(attribute, Field::Rotation), "33.3");
  EXPECT_EQ(readText(attribute, Field::Oblique), "15");
  EXPECT_NE(saved.find(position + rightAligned({{50, "33.3"}})), std::string::npos);
}

// A derived name has no text of its own to fall back on: an entity left without the record is
// saved without the group, which reads as the default, instead of with an empty name.
TEST(DerivedGroupsTest, ADerivedNameWithoutItsRecordIsLeftOut) {
  std::unique_ptr<KyDbDatabase> database = read(spelledDrawing());
  ASSERT_TRUE(database);
  KyDbAttribute* first = nullptr;
  ASSERT_EQ(kydbOpenObject(first, test::findAttribute(*database, u"FIRST"), KyDb::kForWrite), Qarn::eOk);
  first->setTextStyle(KyDbObjectId::kNull);
  first->close();
  TagList saved = test::savedAttribute(writeDxfDrawing(*database), "FIRST");
  ASSERT_FALSE(saved.empty());
  EXPECT_FALSE(readText(saved, Field::Style));
}

// A derived handle stands for the database's; where the database gave the object another than
// the file's, the file's text comes back instead of the new handle being written for it.
TEST(DerivedGroupsTest, AnObjectGivenAnotherHandleKeepsTheFilesText) {
  KyDbDatabase database;
  auto* line = new KyDbLine();
  line->setRawTags(db::RawTags{{0, "LINE"}, {5, {}, true, 0}, {100, "AcDbEntity"}, {5, "kept"}});
  KyDbObjectId id;
  ASSERT_EQ(database.addKyDbObject(id, line), Qarn::eOk);
  keepFileHandle(*line, line->objectHandle());
  EXPECT_TRUE((*std::next(line->rawTags().begin())).derived);
  keepFileHandle(*line, KyDbHandle(0x2A));
  EXPECT_EQ(std::vector<db::RawTag>(line->rawTags().begin(), line->rawTags().end()),
            (std::vector<db::RawTag>{{0, "LINE"}, {5, "2A"}, {100, "AcDbEntity"}, {5, "kept"}}));
  line->close();
}

}  // namespace
}  // namespace ky::dxf
