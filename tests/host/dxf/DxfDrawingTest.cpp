/*
 * Checks that a drawing read into a KyDbDatabase and written back keeps its groups, attributes and
 * line endings, that broken input is refused with a message that locates the trouble, and that a
 * failed save leaves its target alone. Bytes go through open() into a database, come out through
 * writeDxfDrawing, saveDxfDrawing or encodeDxfDrawing, and are compared as "code:value" lists from
 * contentOf. Where ezdxf is installed it acts as a second reader; without it the tests that want
 * it skip that part.
 */
#include "host/dxf/DxfDrawing.h"

#include "host/dxf/DxfFile.h"
#include "tests/host/dxf/DrawingView.h"
#include "tests/host/dxf/DxfTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace ky::dxf {
namespace {

// Groups of a file, the handle seed apart: new objects may raise it.
std::vector<std::string> contentOf(const std::string& data) {
  DxfResult<DxfFile> file = readDxfFile(data);
  EXPECT_TRUE(file) << file.error().text();
  // An unreadable file gives an empty list, and two of those would compare equal; it is the failed
  // expectation above that fails the test then.
  if (!file) return {};
  std::vector<std::string> groups = test::groupTexts(file.value().groups);
  // The seed's value is the group right after its name, so the walk starts at 1 and looks back
  // one: "9:$HANDSEED", "5:2F" becomes "9:$HANDSEED", "5:(seed)". The name itself stays, so a seed
  // variable lost or added by a save still shows as a difference.
  for (std::size_t i = 1; i < groups.size(); ++i) {
    if (groups[i - 1] == "9:$HANDSEED") groups[i] = "5:(seed)";
  }
  return groups;
}

// Gives the group after the seed's name as "code:value" text, or an empty string when the file has
// no seed or cannot be read. It reports no failure of its own; its caller first runs contentOf on
// the same data, which does.
std::string seedOf(const std::string& data) {
  DxfResult<DxfFile> file = readDxfFile(data);
  if (!file) return {};
  std::vector<std::string> groups = test::groupTexts(file.value().groups);
  auto seed = std::find(groups.begin(), groups.end(), "9:$HANDSEED");
  return seed != groups.end() && std::next(seed) != groups.end() ? *std::next(seed) : std::string();
}

// A failed read is recorded here with the reader's message, but the test goes on with a null
// pointer, so callers must assert on the result before they use it.
std::unique_ptr<KyDbDatabase> open(const std::string& data) {
  DxfResult<std::unique_ptr<KyDbDatabase>> database = readDxfDrawing(data);
  EXPECT_TRUE(database) << database.error().text();
  return database ? std::move(database.value()) : nullptr;
}

// What the independent reader sees of a file: no audit error, and these attributes.
std::vector<std::string> ezdxfAttributes(const std::string& data) {
  std::string path = test::scratchDir() + "/view.dxf";
  test::writeBytes(path, data);
  // One view comes back per path even when the script prints nothing, so front() is there to take;
  // such a view has readable false and fails the next check.
  test::EzdxfView view = test::ezdxfViews({path}).front();
  EXPECT_TRUE(view.readable) << view.problems;
  EXPECT_EQ(view.auditErrors, 0) << view.problems;
  return view.attributes;
}

// Judged by the first line break alone, so a file with mixed endings counts as what its first line
// uses: "0\r\nSECTION\n" is CRLF. Text without a line break is LF, and the end > 0 test keeps a
// leading '\n' from looking before the start.
std::string_view lineEndingOf(std::string_view data) {
  std::size_t end = data.find('\n');
  return end != std::string_view::npos && end > 0 && data[end - 1] == '\r' ? "CRLF" : "LF";
}

TEST(DxfDrawingTest, FixturesSaveWithEveryGroupTheyWereReadWith) {
  for (const char* name : {"r12_block_attribs.dxf", "no_header_mixed_endings.dxf", "r2018_features.dxf"}) {
    std::string data = test::readBytes(test::fixturePath(name));
    std::unique_ptr<KyDbDatabase> database = open(data);
    ASSERT_TRUE(database) << name;
    EXPECT_EQ(contentOf(writeDxfDrawing(*database)), contentOf(data)) << name;
  }
}

// Files the independent reader is known to misread: it takes a file without HEADER for R12 and
// drops what its subclasses hold. There it must at least see the same before and after.
bool ezdxfMisreads(const std::string& path) { return path.ends_with("attrib_no_header.dxf"); }

// Each real drawing saves in its own encoding and line endings with every group it had, and as
// binary too; our reader and the independent one see the same attributes and entities in every
// saved file as in the original.
TEST(DxfDrawingTest, CorpusDrawingsOpenAndSaveIntact) {
  std::vector<std::string> files = test::corpusFiles();
  if (files.empty())
    GTEST_SKIP() << "no real drawings to check: the corpus folder " << test::corpusDirWanted()
                 << " is absent (set KY_CORPUS_DIR, or configure with -DKY_CORPUS_DIR=...)";
  for (const std::string& path : files) {
    std::string data = test::readBytes(path);
    std::unique_ptr<KyDbDatabase> database = open(data);
    ASSERT_TRUE(database) << path;
    std::string dir = test::scratchDir();
    const std::string saved[] = {dir + "/as-read.dxf", dir + "/binary.dxf"};
    // The save returns an error or nothing, so false means it worked. Both copies come from the
    // one database, so the first save must not change what the second one writes.
    ASSERT_FALSE(saveDxfDrawing(*database, saved[0])) << path;
    ASSERT_FALSE(saveDxfDrawing(*database, saved[1], SaveEncoding::Binary)) << path;
    std::string written = test::readBytes(saved[0]);
    EXPECT_EQ(contentOf(written), contentOf(data)) << path;
    EXPECT_EQ(lineEndingOf(written), lineEndingOf(data)) << path;
    // Taken after both saves, so the copies are compared with the database as saving left it.
    std::vector<std::string> ours = test::attributeView(*database);
    for (const std::string& copy : saved) {
      std::string copyData = test::readBytes(copy);
      std::unique_ptr<KyDbDatabase> reread = open(copyData);
      ASSERT_TRUE(reread) << copy;
      EXPECT_EQ(test::attributeView(*reread), ours) << path << " saved as " << copy;
      DxfResult<std::string> again = encodeDxfDrawing(*reread, SaveEncoding::AsRead);
      ASSERT_TRUE(again) << again.error().text();
      // AsRead must keep the form of the copy just read: a database reread from binary.dxf is
      // encoded as binary again, though the drawing it stems from may be text.
      EXPECT_EQ(isBinaryDxf(again.value()), isBinaryDxf(copyData)) << path << " saved again as " << copy;
      EXPECT_EQ(contentOf(again.value()), contentOf(copyData)) << path << " saved again as " << copy;
      // Nothing new was made: the seed stays, even where the objects made on load are not kept.
      EXPECT_EQ(seedOf(again.value()), seedOf(copyData)) << path << " saved again as " << copy;
    }
    // The remaining drawings still get the checks above; the missing reader is reported after the
    // loop, not here, where a skip would end the test at the first file.
    if (!test::hasEzdxf()) continue;
    std::vector<test::EzdxfView> views = test::ezdxfViews({path, saved[0], saved[1]});
    // views[0] is the original and views[i] the copy saved[i - 1], hence the start at 1 and the
    // shifted index in the messages.
    for (std::size_t i = 1; i < views.size(); ++i) {
      ASSERT_TRUE(views[i].readable) << saved[i - 1] << ": " << views[i].problems;
      // Compared with the original's count and not with 0, since a real drawing may bring audit
      // errors of its own.
      EXPECT_EQ(views[i].auditErrors, views[0].auditErrors) << path << ": " << views[i].problems;
      EXPECT_EQ(views[i].attributes, views[0].attributes) << path << " saved as " << saved[i - 1];
      EXPECT_EQ(views[i].counts, views[0].counts) << path << " saved as " << saved[i - 1];
    }
    if (ezdxfMisreads(path)) continue;
    // A file that never names a seed is taken to have no handles of its own, so those the two
    // readers show need not agree and are stripped from both sides.
    bool hasHandles = data.find("$HANDSEED") != std::string::npos;
    EXPECT_EQ(hasHandles ? views[0].attributes : test::withoutHandles(views[0].attributes),
              hasHandles ? ours : test::withoutHandles(ours))
        << path;
  }
  if (!test::hasEzdxf()) GTEST_SKIP() << "python3-ezdxf is missing: the round trips were checked, not what ezdxf sees";
}

TEST(DxfDrawingTest, BinaryDrawingsOpenWithTheSameAttributes) {
  if (!test::hasEzdxf()) GTEST_SKIP() << "python3-ezdxf is missing: no binary drawings to read";
  for (const char* name : {"r2018_features.dxf", "r12_block_attribs.dxf"}) {
    std::string binary = test::scratchDir() + "/binary.dxf";
    ASSERT_TRUE(test::ezdxfSaveBinary(test::fixturePath(name), binary)) << name;
    std::string data = test::readBytes(binary);
    std::unique_ptr<KyDbDatabase> database = open(data);
    ASSERT_TRUE(database) << name;
    // Both readers get the same binary bytes, not the text fixture, so a difference lies in the
    // reading and not in how ezdxf saved the file. Handles are left out on both sides.
    EXPECT_EQ(test::withoutHandles(test::attributeView(*database)), test::withoutHandles(ezdxfAttributes(data)))
        << name;
  }
}

TEST(DxfDrawingTest, MalformedDrawingsGiveTheirLineAndNoDatabase) {
  std::string r12 = test::readBytes(test::fixturePath("r12_block_attribs.dxf"));
  std::string withoutSeqend = r12;
  // Both words have six letters, so no line moves and the file stays well formed as groups; what
  // is lost is just the end of the INSERT's attributes.
  withoutSeqend.replace(withoutSeqend.find("SEQEND"), 6, "CIRCLE");
  struct Case {
    std::string data;
    std::string expected;
  };
  const Case cases[] = {
      {r12.substr(0, r12.size() / 2), "(truncated file)"},
      {r12.substr(0, r12.find("ENTITIES")) + "ENTITIES\n  0\nLINE\n1O\n1.0\n", "bad group code '1O'"},
      {r12.substr(0, r12.find("ENTITIES")) + "ENTITIES\n  0\nLINE\n\x1b[2J\xff\n1.0\n",
       "bad group code '\\x1B[2J\\xFF'"},
      {r12.substr(0, r12.find("ENTITIES")) + "ENTITIES\n  0\nLINE\n 10\n1,0\n", "bad value '1,0' for group code 10"},
      {withoutSeqend, "line 197: INSERT has attributes that do not end with SEQEND"},
      {test::dxfFile({{0, "SECTION"},
                      {2, "ENTITIES"},
                      {0, "LINE"},
                      {5, "A"},
                      {330, "B"},
                      {0, "LINE"},
                      {5, "B"},
                      {330, "A"},
                      {0, "ENDSEC"}}),
       "own owner through a loop of owners"},
  };
  for (const Case& c : cases) {
    DxfResult<std::unique_ptr<KyDbDatabase>> database = readDxfDrawing(c.data);
    ASSERT_FALSE(database) << c.expected;
    EXPECT_NE(database.error().text().find(c.expected), std::string::npos) << database.error().text();
    // rfind from position 0 can match only at the start, so this tests that the message begins
    // with its line.
    EXPECT_EQ(database.error().text().rfind("line ", 0), 0u) << database.error().text();
  }
}

// A file that ends early would load as part of a drawing, and the next save would lose the rest.
TEST(DxfDrawingTest, FilesCutShortAreRefusedWithWhatTheyLack) {
  std::string r12 = test::readBytes(test::fixturePath("r12_block_attribs.dxf"));
  struct Case {
    const char* name;
    std::string data;
    std::string expected;
  };
  // The 7 is the length of "ENDSEC\n", so the first cut falls exactly between two sections and
  // leaves no section open. The binary header needs its length of 22 spelled out, as it ends in a
  // zero byte that a plain C string would drop: 18 letters and spaces, CR, LF, 0x1A and 0.
  const Case cases[] = {
      {"cut after a section", r12.substr(0, r12.find("ENDSEC\n") + 7), "without its end-of-file group (0/EOF)"},
      {"no end-of-file group", r12.substr(0, r12.rfind("  0\nEOF")), "without its end-of-file group (0/EOF)"},
      {"empty", "", "the file is empty"},
      {"binary header only", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), "without its end-of-file group (0/EOF)"},
  };
  for (const Case& c : cases) {
    DxfResult<std::unique_ptr<KyDbDatabase>> database = readDxfDrawing(c.data);
    ASSERT_FALSE(database) << c.name;
    EXPECT_NE(database.error().text().find(c.expected), std::string::npos) << c.name << ": " << database.error().text();
  }
}

TEST(DxfDrawingTest, ANewDrawingIsWrittenInTheNewestVersion) {
  KyDbDatabase database;
  std::string written = writeDxfDrawing(database);
  DxfResult<DxfFile> file = readDxfFile(written);
  ASSERT_TRUE(file) << file.error().text();
  EXPECT_EQ(file.value().version, kNewDrawingVersion);
  if (!test::hasEzdxf()) GTEST_SKIP() << "python3-ezdxf is missing: the new drawing was not opened there";
  // Beyond having no attributes, the new drawing must be readable to ezdxf without audit errors,
  // which the helper checks on the way.
  EXPECT_TRUE(ezdxfAttributes(written).empty());
}

TEST(DxfDrawingTest, SavingReplacesTheFileOrLeavesItUntouched) {
  std::string dir = test::scratchDir();
  std::string target = dir + "/drawing.dxf";
  test::writeBytes(target, "old");
  KyDbDatabase database;
  EXPECT_FALSE(saveDxfDrawing(database, target));
  // Relies on the same database giving the same bytes each time it is written.
  EXPECT_EQ(test::readBytes(target), writeDxfDrawing(database));

  // A folder with a file in it stands where the drawing should go, so this save has to fail, and
  // the file inside shows whether anything was removed in the attempt.
  std::filesystem::create_directory(dir + "/folder.dxf");
  test::writeBytes(dir + "/folder.dxf/inside", "kept");
  std::optional<DxfError> error = saveDxfDrawing(database, dir + "/folder.dxf");
  ASSERT_TRUE(error);
  EXPECT_NE(error->text().find("folder.dxf"), std::string::npos) << error->text();
  EXPECT_EQ(test::readBytes(dir + "/folder.dxf/inside"), "kept");
  // The two entries are drawing.dxf and folder.dxf; a temporary file left by either save would be
  // a third.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 2);

  DxfResult<std::unique_ptr<KyDbDatabase>> missing = openDxfDrawing(dir + "/none.dxf");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().text().find("none.dxf"), std::string::npos);
}

}  // namespace
}  // namespace ky::dxf
