#include "host/dxf/RecordFields.h"

#include "host/dxf/DxfFile.h"
#include "host/dxf/RecordFieldLookup.h"
#include "tests/host/dxf/DxfTestSupport.h"

#include <gtest/gtest.h>

namespace ky::dxf {
namespace {

TagList tags(std::initializer_list<std::pair<int, const char*>> groups) {
  TagList list;
  for (const auto& [code, value] : groups) list.push_back(Tag{code, value});
  return list;
}

// An R2018 multi-line attribute: the embedded text after 101 reuses 10, 40, 1 and 7.
TagList multiLineAttribute() {
  return tags({{0, "ATTRIB"},
               {5, "2B"},
               {330, "2A"},
               {100, "AcDbEntity"},
               {8, "0"},
               {100, "AcDbText"},
               {10, "1.0"},
               {20, "2.0"},
               {30, "0.0"},
               {40, "2.5"},
               {1, ""},
               {100, "AcDbAttribute"},
               {280, "0"},
               {2, "NOTES"},
               {70, "0"},
               {101, "Embedded Object"},
               {10, "1.0"},
               {20, "2.0"},
               {30, "0.0"},
               {40, "3.5"},
               {41, "40.0"},
               {71, "1"},
               {1, "first\\Psecond"},
               {7, "Standard"},
               {1001, "ACAD"},
               {1000, "x"}});
}

TEST(RecordFieldsTest, ReadsEachFieldInItsOwnPart) {
  TagList record = multiLineAttribute();
  EXPECT_TRUE(RecordFields(record).hasEmbeddedObject());
  EXPECT_EQ(readText(record, Field::Tag), "NOTES");
  EXPECT_EQ(readText(record, Field::Text), "");
  EXPECT_EQ(readDouble(record, Field::Height), 2.5);
  EXPECT_EQ(readDouble(record, Field::Height, Part::Embedded), 3.5);
  EXPECT_EQ(readMTextContents(record, Part::Embedded), "first\\Psecond");
  EXPECT_EQ(readPoint(record, Field::Position), (Point3{1, 2, 0}));
  EXPECT_FALSE(readText(record, Field::Prompt));
  EXPECT_FALSE(readInteger(record, Field::ColorIndex));
}

// Where each field of a record is, as the one-pass index finds it and as a search of the
// record's layout finds it (the record's size for a field it lacks): the fields found apart.
std::string indexedAndSearched(std::span<const Tag> record) {
  RecordFields fields(record);
  std::string mismatches;
  for (Part part : {Part::Main, Part::Embedded}) {
    for (std::size_t i = 0; i < kFieldCount; ++i) {
      auto field = static_cast<Field>(i);
      const FieldCode* code = fields::codeOf(record, field, part);
      std::size_t searched = record.size();
      if (code) searched = fields::findGroup(record, *code, code->code, part).value_or(record.size());
      std::size_t indexed = fields.find(field, part).value_or(record.size());
      if (indexed == searched) continue;
      mismatches += "field " + std::to_string(i) + (part == Part::Main ? " " : " embedded ") + "at " +
                    std::to_string(searched) + ", indexed at " + std::to_string(indexed) + "; ";
    }
  }
  return mismatches;
}

TEST(RecordFieldsTest, IndexFindsWhatTheLayoutSearchFinds) {
  const TagList traps[] = {
      multiLineAttribute(),
      // Groups before the first marker, in another subclass, or in a 102 group are no field; a
      // marker inside a 102 group still changes the subclass.
      tags({{0, "TEXT"},
            {8, "early"},
            {100, "AcDbEntity"},
            {102, "{ACAD_REACTORS"},
            {8, "reactor"},
            {100, "AcDbText"},
            {102, "}"},
            {8, "wrong subclass"},
            {40, "2.5"},
            {40, "3.5"},
            {1001, "APP"},
            {1, "extension"}}),
      // R12: no markers, every group of its code counts, extension data apart.
      tags({{0, "INSERT"}, {2, "B"}, {10, "1"}, {8, "L"}, {1001, "APP"}, {8, "extension"}}),
      // An array of references reads its fields in its own subclass.
      tags({{0, "INSERT"},
            {100, "AcDbEntity"},
            {8, "0"},
            {100, "AcDbMInsertBlock"},
            {2, "B"},
            {70, "3"},
            {71, "2"},
            {100, "AcDbBlockReference"},
            {2, "other"}}),
      // A second 101 marker and groups after it stay in the embedded part.
      tags({{0, "ATTDEF"}, {100, "AcDbEntity"}, {101, "Embedded Object"}, {7, "A"}, {101, "again"}, {40, "1"}}),
      tags({{0, "SOLID"}, {100, "AcDbEntity"}, {62, "5"}, {100, "AcDbTrace"}, {62, "6"}}),
  };
  for (const TagList& record : traps) EXPECT_EQ(indexedAndSearched(record), "") << record.front().value;

  std::vector<std::string> paths;
  for (const char* name : {"r12_block_attribs.dxf", "r14_other_writer.dxf", "r2018_features.dxf",
                           "no_header_mixed_endings.dxf", "text_field_children.dxf"})
    paths.push_back(test::fixturePath(name));
  for (const std::string& path : test::corpusFiles()) paths.push_back(path);
  for (const std::string& path : paths) {
    DxfResult<DxfFile> file = readDxfFile(test::readBytes(path));
    ASSERT_TRUE(file) << path;
    for (const DxfSection& section : file.value().sections) {
      for (RecordSpan span : splitRecords(file.value(), section)) {
        std::span<const Tag> record = section.tags.subspan(span.begin, span.end - span.begin);
        EXPECT_EQ(indexedAndSearched(record), "") << path << " at " << file.value().positionOf(record.front());
      }
    }
  }
}

// The groups of `after` between the longest common prefix and suffix with `before`, each with
// its index: what a single edit replaced or inserted.
std::vector<std::string> changedGroups(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  std::size_t prefix = 0;
  while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
    ++suffix;
  std::vector<std::string> changed;
  for (std::size_t i = prefix; i < after.size() - suffix; ++i) changed.push_back(std::to_string(i) + ":" + after[i]);
  return changed;
}

TEST(RecordFieldsTest, WritesInPlaceOrWhereTheSubclassEnds) {
  struct Case {
    const char* name;
    void (*edit)(TagList&);
    std::vector<std::string> expectedChanges;
  };
  const Case cases[] = {
      {"same value keeps its text", [](TagList& r) { writeDouble(r, Field::Height, 2.5); }, {}},
      {"new height in place", [](TagList& r) { writeDouble(r, Field::Height, 4); }, {"9:40:4.0"}},
      {"color added to the entity part", [](TagList& r) { writeInteger(r, Field::ColorIndex, 1); }, {"5:62:1"}},
      {"embedded contents", [](TagList& r) { writeMTextContents(r, "only", Part::Embedded); }, {"22:1:only"}},
      {"layer", [](TagList& r) { writeText(r, Field::Layer, "TITLE"); }, {"4:8:TITLE"}},
      {"position",
       [](TagList& r) {
         writePoint(r, Field::Position, {1, 5, 0});
       },
       {"7:20:5.0"}},
  };
  const std::vector<std::string> before = test::groupTexts(multiLineAttribute());
  for (const Case& c : cases) {
    TagList record = multiLineAttribute();
    c.edit(record);
    EXPECT_EQ(changedGroups(before, test::groupTexts(record)), c.expectedChanges) << c.name;
  }
}

// A damaged record's 102 group that is never closed hides what follows it; a field written there
// closes the group first, or it would be hidden too and written again on every save.
TEST(RecordFieldsTest, AFieldWrittenAfterAnOpenGroupClosesItFirst) {
  TagList record = tags({{0, "ATTRIB"}, {102, "{ACAD_XDICTIONARY"}, {360, "130"}, {8, "hidden"}, {101, "}"}});
  ASSERT_EQ(readText(record, Field::Layer), std::nullopt);
  writeText(record, Field::Layer, "TITLE");
  EXPECT_EQ(readText(record, Field::Layer), "TITLE");
  TagList again = record;
  writeText(again, Field::Layer, "TITLE");
  EXPECT_EQ(test::groupTexts(again), test::groupTexts(record));
}

TEST(RecordFieldsTest, LongContentsAreSplitIntoChunksOnCharacterBoundaries) {
  TagList record = tags({{0, "MTEXT"}, {100, "AcDbEntity"}, {100, "AcDbMText"}, {1, "short"}, {7, "Standard"}});
  std::string contents(249, 'a');
  contents += "\xc3\xa9";
  contents += std::string(300, 'b');
  writeMTextContents(record, contents, Part::Main);
  EXPECT_EQ(readMTextContents(record, Part::Main), contents);
  ASSERT_EQ(record[3].code, 3);
  EXPECT_EQ(record[3].value.size(), 249u);
  EXPECT_EQ(record[4].code, 3);
  EXPECT_EQ(record[5].code, 1);
  EXPECT_EQ(record[6].code, 7);
}

TEST(RecordFieldsTest, R12RecordsHaveNoSubclassesAndTakeFieldsAtTheirEnd) {
  TagList record = tags({{0, "ATTRIB"}, {8, "0"}, {10, "1.0"}, {20, "1.0"}, {40, "2.5"}, {1, "v"}, {2, "T"}});
  writeInteger(record, Field::ColorIndex, 3);
  writeText(record, Field::Text, "w");
  EXPECT_EQ(test::groupTexts(record),
            (std::vector<std::string>{"0:ATTRIB", "8:0", "10:1.0", "20:1.0", "40:2.5", "1:w", "2:T", "62:3"}));
  eraseField(record, Field::ColorIndex);
  EXPECT_EQ(record.size(), 7u);
}

}  // namespace
}  // namespace ky::dxf
