#include "host/dxf/RecordFields.h"

#include "tests/host/dxf/DxfTestSupport.h"

#include <gtest/gtest.h>

namespace ky::dxf {
namespace {

TagList tags(std::initializer_list<std::pair<int, const char*>> groups) {
  TagList list;
  for (const auto& [code, value] : groups) list.push_back(Tag{code, 0, value});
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
  EXPECT_TRUE(hasEmbeddedObject(record));
  EXPECT_EQ(readText(record, Field::Tag), "NOTES");
  EXPECT_EQ(readText(record, Field::Text), "");
  EXPECT_EQ(readDouble(record, Field::Height), 2.5);
  EXPECT_EQ(readDouble(record, Field::Height, Part::Embedded), 3.5);
  EXPECT_EQ(readMTextContents(record, Part::Embedded), "first\\Psecond");
  EXPECT_EQ(readPoint(record, Field::Position), (Point3{1, 2, 0}));
  EXPECT_FALSE(readText(record, Field::Prompt));
  EXPECT_FALSE(readInteger(record, Field::ColorIndex));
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
