#include "host/dxf/TagReader.h"
#include "tests/host/dxf/DxfTestSupport.h"

#include <gtest/gtest.h>

namespace ky::dxf {
namespace {

TEST(AsciiTagReaderTest, ReadsGroupsWhateverTheirLayout) {
  struct Case {
    const char* name;
    std::string data;
    LineEnding lineEnding;
  };
  // All four hold the same three groups; the closing EOF is consumed and not listed. In the mixed
  // one, two of seven line ends are CRLF, the first among them, and the file counts as CRLF.
  const Case cases[] = {
      {"right-aligned LF", "  0\nSECTION\n  2\nHEADER\n  0\nENDSEC\n  0\nEOF\n", LineEnding::Lf},
      {"left-aligned CRLF", "0\r\nSECTION\r\n2 \r\nHEADER\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n", LineEnding::CrLf},
      {"mixed endings, tabs", "\t0\r\nSECTION\n 2\nHEADER\r\n0\nENDSEC\n0\nEOF", LineEnding::CrLf},
      {"no EOF, byte order mark", "\xEF\xBB\xBF  0\nSECTION\n2\nHEADER\n0\nENDSEC\n", LineEnding::Lf},
  };
  for (const Case& c : cases) {
    DxfResult<TagSource> source = readAsciiTags(c.data);
    ASSERT_TRUE(source) << c.name << ": " << source.error().text();
    const TagList& tags = source.value().tags;
    ASSERT_EQ(tags.size(), 3u) << c.name;
    EXPECT_EQ(tags[0].code, 0) << c.name;
    EXPECT_EQ(tags[1].code, 2) << c.name;
    EXPECT_EQ(tags[1].value, "HEADER") << c.name;
    EXPECT_EQ(source.value().positionOf(2), 5u) << c.name;
    EXPECT_EQ(source.value().lineEnding, c.lineEnding) << c.name;
  }
}

TEST(AsciiTagReaderTest, KeepsValueTextExactly) {
  DxfResult<TagSource> source = readAsciiTags(" 70\n     6\n  1\n  two  blanks \n");
  ASSERT_TRUE(source);
  // Blanks around a group code are dropped, but those in a value are kept, so the text can be
  // written back unchanged.
  EXPECT_EQ(source.value().tags[0].value, "     6");
  EXPECT_EQ(source.value().tags[1].value, "  two  blanks ");
}

TEST(AsciiTagReaderTest, NamesTheLineOfAMalformedGroup) {
  struct Case {
    std::string data;
    std::string expected;
  };
  // A bad code is reported at its own line, a bad value at the line after it. A missing value has
  // no line, so the error names that of the code.
  const Case cases[] = {
      {"0\nSECTION\nxx\nHEADER\n", "line 3: bad group code 'xx'"},
      {"0\nSECTION\n5000\nHEADER\n", "line 3: bad group code '5000'"},
      {"0\nSECTION\n2\n", "line 3: the file ends after group code 2 without its value (truncated file)"},
      {"0\nLINE\n10\n1.5.2\n", "line 4: bad value '1.5.2' for group code 10"},
      {"0\nLINE\n70\n7x\n", "line 4: bad value '7x' for group code 70"},
      {"0\nLINE\n40\nnan\n", "line 4: bad value 'nan' for group code 40"},
      {"0\nLINE\n310\nABZ\n", "line 4: bad value 'ABZ' for group code 310"},
  };
  for (const Case& c : cases) {
    DxfResult<TagSource> source = readAsciiTags(c.data);
    ASSERT_FALSE(source) << c.expected;
    EXPECT_EQ(source.error().text(), c.expected);
  }
}

// What a read gave, in one text: the error, or every group with its line and the file's form,
// and what it found of handles.
std::string outcome(DxfResult<TagSource> source) {
  if (!source) return "error " + source.error().text();
  std::string text = source.value().complete ? "complete" : "cut short";
  text += source.value().lineEnding == LineEnding::CrLf ? " crlf\n" : " lf\n";
  text += "highest handle " + std::to_string(source.value().handles.highest) + ", records";
  for (const RecordMarks& record : source.value().handles.records)
    text += " " + std::to_string(record.start) + "/" + std::to_string(record.handle()) + "/" +
            std::to_string(record.owner());
  text += "\n";
  for (std::size_t i = 0; i < source.value().tags.size(); ++i) {
    const Tag& tag = source.value().tags[i];
    text += std::to_string(source.value().positionOf(i)) + " " + std::to_string(tag.code) + " " +
            std::string(tag.value) + "\n";
  }
  return text;
}

// Binary drawings are left out because the readers compared here take text.
std::vector<std::string> asciiDrawings() {
  std::vector<std::string> drawings;
  for (const std::string& path : test::drawingFiles()) {
    std::string data = test::readBytes(path);
    if (!isBinaryDxf(data)) drawings.push_back(std::move(data));
  }
  return drawings;
}

// Split among threads, a file reads exactly as in one piece: its groups with their lines, its
// form, and the first error of a damaged one, wherever the damage falls among the pieces.
TEST(AsciiTagReaderTest, ReadingInPiecesGivesWhatReadingInOneGives) {
  std::vector<std::string> drawings = asciiDrawings();
  ASSERT_FALSE(drawings.empty());
  for (const std::string& drawing : drawings) {
    std::vector<std::string> variants = {drawing, drawing.substr(0, drawing.size() / 2),
                                         drawing.substr(0, drawing.size() * 3 / 4 + 1)};
    std::string badLine = drawing;
    badLine.insert(badLine.find('\n', badLine.size() * 2 / 3) + 1, "  0\nLINE\nxx\n");
    variants.push_back(badLine);
    std::string earlyEnd = drawing;
    earlyEnd.insert(earlyEnd.find("\n  0\n", earlyEnd.size() / 3) + 1, "  0\nEOF\n");
    variants.push_back(earlyEnd);
    for (const std::string& data : variants) {
      std::string whole = outcome(readAsciiTagsInParallel(data, 1));
      for (std::size_t threads : {2, 3, 7}) {
        ASSERT_EQ(outcome(readAsciiTagsInParallel(data, threads)), whole) << threads << " threads";
        // Pieces that joined are given back before a damaged one is read again: the read on from
        // it must not need them.
        std::string givenBack = data;
        ASSERT_EQ(outcome(readAsciiTagsInParallel(givenBack, threads, AfterReading::GiveBack)), whole)
            << threads << " threads, bytes given back";
      }
    }
    DxfResult<TagSource> split = readAsciiTagsInParallel(drawing, 3);
    ASSERT_TRUE(split);
    EXPECT_GT(split.value().piecesRead, 1u) << "a whole drawing reads in pieces";
  }
}

// A big file's bytes go back to the system as its pieces are read, so that they are never held
// beside all its groups; bytes a caller keeps are left alone.
TEST(AsciiTagReaderTest, GivesBackTheBytesOfAReadFileOnlyWhenAsked) {
  std::string drawing = test::dxfText({{0, "SECTION"}, {2, "ENTITIES"}});
  while (drawing.size() < std::size_t{1} << 20) drawing += test::dxfText({{0, "LINE"}, {8, "0"}, {10, "1.5"}});
  drawing += test::dxfFile({{0, "ENDSEC"}});
  std::string kept = drawing;
  ASSERT_TRUE(readAsciiTagsInParallel(kept, 4));
  EXPECT_EQ(kept, drawing);
  std::string givenBack = drawing;
  ASSERT_TRUE(readAsciiTagsInParallel(givenBack, 4, AfterReading::GiveBack));
  EXPECT_NE(givenBack.find(std::string(4096, '\0')), std::string::npos) << "no page was given back";
}

// The highest handle a read finds is the one its groups hold, in either encoding; the header's
// handle seed is no handle in use. Each record is marked with the first handle and owner groups
// before its first subclass marker, an owner inside a 102 group not counting.
TEST(AsciiTagReaderTest, FindsTheHighestHandleAndTheRecordsOfEveryDrawing) {
  for (const std::string& path : test::drawingFiles()) {
    DxfResult<TagSource> source = readTags(test::readBytes(path));
    if (!source) continue;
    std::uint64_t highest = 0;
    std::vector<RecordMarks> records;
    const TagList& tags = source.value().tags;
    for (std::size_t i = 0; i < tags.size(); ++i) {
      const Tag& tag = tags[i];
      bool isSeed = i > 0 && tags[i - 1].code == 9 && trimBlanks(tags[i - 1].value) == "$HANDSEED";
      if (valueTypeOf(tag.code) == ValueType::Handle && tag.code != 1005 && !isSeed)
        highest = std::max(highest, parseHandle(tag.value).value_or(0));
      if (tag.code != 0) continue;
      RecordMarks& record = records.emplace_back(RecordMarks{i});
      const int handleCode = trimBlanks(tag.value) == "DIMSTYLE" ? 105 : 5;
      bool inGroup = false;
      for (std::size_t j = i + 1; j < tags.size() && tags[j].code != 0 && tags[j].code != 100; ++j) {
        if (tags[j].code == 102) inGroup = tags[j].value.starts_with("{");
        if (tags[j].code == handleCode && record.handle() == RecordMarks::kNone) record.markHandle(j);
        if (tags[j].code == 330 && !inGroup && record.owner() == RecordMarks::kNone) record.markOwner(j);
      }
    }
    const HandleSurvey& survey = source.value().handles;
    EXPECT_EQ(survey.highest, highest) << path;
    ASSERT_EQ(survey.records.size(), records.size()) << path;
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(survey.records[i].start, records[i].start) << path;
      EXPECT_EQ(survey.records[i].handle(), records[i].handle()) << path << " record at group " << records[i].start;
      EXPECT_EQ(survey.records[i].owner(), records[i].owner()) << path << " record at group " << records[i].start;
    }
    EXPECT_GT(records.size(), 0u) << path;
  }
}

}  // namespace
}  // namespace ky::dxf
