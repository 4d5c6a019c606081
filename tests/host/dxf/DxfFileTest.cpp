/*
 * Tests the layer that groups a flat list of tags into named sections and records, and writes them
 * back as text. Inputs are built inline with dxfText, or with dxfFile when the closing 0/EOF is to
 * be added, so the expected line numbers and group positions can be counted from the test itself.
 * Two tests build input of more than half a million groups, because work split among threads has
 * seams that short files do not reach.
 */
#include "host/dxf/DxfFile.h"

#include "tests/host/dxf/DxfTestSupport.h"

#include <gtest/gtest.h>

namespace ky::dxf {
namespace {

using test::dxfFile;
using test::dxfText;

// Ends with its own 0/EOF, so it is built with dxfText and not dxfFile. Its one non-ASCII byte,
// 0xC6, gets its meaning from the ANSI_1251 code page in the header.
const std::string kR2000File = dxfText({
    {999, "written by hand"},
    {0, "SECTION"},
    {2, "HEADER"},
    {9, "$ACADVER"},
    {1, "AC1015"},
    {9, "$DWGCODEPAGE"},
    {3, "ANSI_1251"},
    {9, "$INSBASE"},
    {10, "0.0"},
    {20, "0.0"},
    {30, "0.0"},
    {0, "ENDSEC"},
    {0, "SECTION"},
    {2, "ENTITIES"},
    {0, "TEXT"},
    {5, "2A"},
    {8, "0"},
    {1, "\xc6"},
    {0, "ENDSEC"},
    {0, "SECTION"},
    {2, "THUMBNAILIMAGE"},
    {90, "3"},
    {310, "0A0B0C"},
    {0, "ENDSEC"},
    {0, "EOF"},
});

TEST(DxfFileTest, SectionsKeepEveryGroupAndTextIsUtf8) {
  DxfResult<DxfFile> file = readDxfFile(kR2000File);
  ASSERT_TRUE(file) << file.error().text();
  EXPECT_EQ(file.value().version, "AC1015");
  EXPECT_EQ(file.value().codePage, "ANSI_1251");
  ASSERT_EQ(file.value().sections.size(), 3u);
  // The variable's value is the three groups 10, 20 and 30 after its name; an unknown name gives
  // an empty list, not an error.
  EXPECT_EQ(file.value().headerVariable("$INSBASE").size(), 3u);
  EXPECT_TRUE(file.value().headerVariable("$NOSUCH").empty());
  // Positions count from the first group after the section's name: 0/TEXT is 0, 5/2A is 1, 8/0 is
  // 2 and the text is 3. Byte C6 is U+0416 in code page 1251, which is D0 96 in UTF-8.
  EXPECT_EQ(file.value().section("ENTITIES")->tags[3].value, "\xd0\x96");
  EXPECT_EQ(file.value().section("THUMBNAILIMAGE")->tags[1].value, "0A0B0C");
}

TEST(DxfFileTest, WritingGivesBackTheSameGroups) {
  const std::string noHeader =
      dxfFile({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "0"}, {10, " 1.0"}, {100, "AcDbLine"}, {0, "ENDSEC"}});
  for (const std::string& text : {kR2000File, noHeader}) {
    DxfResult<DxfFile> file = readDxfFile(text);
    ASSERT_TRUE(file) << file.error().text();
    std::string written = writeDxfFile(file.value());
    // Groups are compared and not bytes, because the writer pads short codes with blanks and these
    // inputs do not.
    DxfResult<TagSource> original = readTags(text);
    DxfResult<TagSource> reread = readTags(written);
    ASSERT_TRUE(reread) << reread.error().text();
    EXPECT_EQ(test::groupTexts(reread.value().tags), test::groupTexts(original.value().tags));
  }
}

TEST(DxfFileTest, WritesTheLineEndingItRead) {
  DxfResult<DxfFile> file = readDxfFile("0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n");
  ASSERT_TRUE(file);
  // The input's "0" comes back as "  0": codes are written right-aligned to three places whatever
  // the input had, while the line ending follows the input.
  EXPECT_EQ(writeDxfFile(file.value()), "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
}

TEST(DxfFileTest, MalformedSectionsNameTheirLine) {
  struct Case {
    std::string data;
    std::string expected;
  };
  const Case cases[] = {
      {dxfText({{0, "LINE"}}), "line 1: expected the start of a section (0/SECTION), found group 0 'LINE'"},
      {dxfFile({{0, "SECTION"}, {8, "0"}}), "line 1: a section must begin with its name (group 2)"},
      {dxfFile({{0, "SECTION"}, {2, " "}}), "line 1: a section must begin with its name (group 2)"},
      {dxfFile({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}}), "line 1: section ENTITIES has no end (truncated file)"},
      {dxfFile({{0, "SECTION"}, {2, "ENTITIES"}, {0, "SECTION"}, {2, "OBJECTS"}}),
       "line 5: section ENTITIES is not closed before the next one"},
  };
  for (const Case& c : cases) {
    DxfResult<DxfFile> file = readDxfFile(c.data);
    ASSERT_FALSE(file) << c.expected;
    EXPECT_EQ(file.error().text(), c.expected);
  }
}

// Long enough for threads to look for the sections' ends in stretches: the ends are found across
// stretches, and a section left open before the next one is told where that one begins.
TEST(DxfFileTest, SectionsOfALongFileEndWhereTheyEnd) {
  std::string groups;
  // Each point is two groups on four lines, so the loop gives 600000 groups and 1200000 lines.
  for (int i = 0; i < 300000; ++i) groups += "  0\nPOINT\n  8\n0\n";
  const std::string open = dxfText({{0, "SECTION"}, {2, "ENTITIES"}}) + groups;
  const std::string whole =
      open + dxfText({{0, "ENDSEC"}, {0, "SECTION"}, {2, "OBJECTS"}}) + groups + dxfFile({{0, "ENDSEC"}});
  DxfResult<DxfFile> file = readDxfFile(whole);
  ASSERT_TRUE(file) << file.error().text();
  ASSERT_EQ(file.value().sections.size(), 2u);
  EXPECT_EQ(file.value().sections[0].tags.size(), 600000u);
  EXPECT_EQ(file.value().sections[1].tags.size(), 600000u);

  DxfResult<DxfFile> unclosed = readDxfFile(open + dxfFile({{0, "SECTION"}, {2, "OBJECTS"}, {0, "ENDSEC"}}));
  ASSERT_FALSE(unclosed);
  EXPECT_EQ(unclosed.error().text(), "line 1200005: section ENTITIES is not closed before the next one");
}

// The records of each section as the reader marked them, a section's first group beginning one
// even without a group 0.
TEST(DxfFileTest, SplitsASectionIntoRecords) {
  std::string small = dxfText({{0, "SECTION"},
                               {2, "ENTITIES"},
                               {0, "LINE"},
                               {8, "0"},
                               {0, "CIRCLE"},
                               {0, "ARC"},
                               {40, "1"},
                               {0, "ENDSEC"},
                               {0, "SECTION"},
                               {2, "OBJECTS"},
                               {5, "A"},
                               {0, "DICTIONARY"},
                               {0, "ENDSEC"}}) +
                      dxfFile({});
  DxfResult<DxfFile> file = parseDxfFile(small);
  ASSERT_TRUE(file);
  // Writes the spans as "begin-end" with the end excluded. LINE with its layer is 0-2, CIRCLE
  // alone 2-3 and ARC with its radius 3-5; the second section's lone group 5 forms the record 0-1.
  auto ends = [&](const DxfSection& section) {
    std::string text;
    for (RecordSpan record : splitRecords(file.value(), section))
      text += std::to_string(record.begin) + "-" + std::to_string(record.end) + " ";
    return text;
  };
  EXPECT_EQ(ends(file.value().sections[0]), "0-2 2-3 3-5 ");
  EXPECT_EQ(ends(file.value().sections[1]), "0-1 1-2 ");
}

// A file big enough to be read on threads gives the records one thread finds.
TEST(DxfFileTest, SplitsABigSectionIntoRecordsAsOneThreadDoes) {
  std::string big = dxfText({{0, "SECTION"}, {2, "ENTITIES"}});
  std::vector<RecordSpan> expected;
  // Record i has 1 + i % 13 groups, so the first spans are 0-1, 1-3 and 3-6, and the uneven
  // lengths keep record starts from falling at regular places. The first record opens with code 8
  // instead of 0, to cover a section that does not begin with a group 0.
  for (std::size_t i = 0, groups = 0; groups < 700000; ++i) {
    expected.push_back({groups, 0});
    big += dxfText({{i == 0 ? 8 : 0, "LINE"}});
    for (std::size_t k = 0; k < i % 13; ++k) big += dxfText({{10, "1"}});
    groups += 1 + i % 13;
    expected.back().end = groups;
  }
  big += dxfFile({{0, "ENDSEC"}});
  DxfResult<TagSource> source = readAsciiTagsInParallel(big, 4);
  ASSERT_TRUE(source);
  // If the text were read in one piece, the comparison below would say nothing about joining
  // records across pieces.
  ASSERT_GT(source.value().piecesRead, 1u);
  DxfResult<DxfFile> whole = buildDxfFile(std::move(source.value()));
  ASSERT_TRUE(whole);
  std::vector<RecordSpan> records = splitRecords(whole.value(), whole.value().sections[0]);
  ASSERT_EQ(records.size(), expected.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    // Asserting stops at the first wrong record; with about 100000 of them, one early slip would
    // otherwise print a message for nearly each.
    ASSERT_EQ(records[i].begin, expected[i].begin) << "record " << i;
    ASSERT_EQ(records[i].end, expected[i].end) << "record " << i;
  }
}

}  // namespace
}  // namespace ky::dxf
