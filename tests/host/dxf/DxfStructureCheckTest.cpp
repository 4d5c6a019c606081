/*
 * Tests the check of a read file's handles, owners and section structure, which must report the
 * same first fault on any tested number of threads. The expected texts come from readDxfFile,
 * whose result includes the check; the threaded runs build the file without it and call
 * checkStructure directly. Owners are looked up in the whole file, so a fault may need facts from
 * stretches that different threads have read.
 */
#include "host/dxf/DxfStructureCheck.h"

#include "host/dxf/TagReader.h"
#include "tests/host/dxf/DxfTestSupport.h"

#include <gtest/gtest.h>

namespace ky::dxf {
namespace {

using test::dxfFile;
using test::dxfText;

// The file as read, before its structure is checked.
DxfFile unchecked(std::string_view data) {
  // Stops after buildDxfFile, so that the caller can run checkStructure with a thread count of its
  // choice. The file must pass both steps; a case that fails here would not be testing the
  // structure check.
  DxfResult<TagSource> source = readTags(data);
  EXPECT_TRUE(source);
  DxfResult<DxfFile> file = buildDxfFile(std::move(source.value()));
  EXPECT_TRUE(file);
  return std::move(file.value());
}

std::string entities(std::initializer_list<std::pair<int, std::string_view>> groups) {
  return dxfText({{0, "SECTION"}, {2, "ENTITIES"}}) + dxfText(groups) + dxfFile({{0, "ENDSEC"}});
}

TEST(DxfStructureCheckTest, RejectsBrokenHandlesAndOwners) {
  struct Case {
    const char* name;
    std::string data;
    std::string expected;
  };
  const Case cases[] = {
      {"owner missing", entities({{0, "LINE"}, {5, "A"}, {330, "1F"}, {100, "AcDbEntity"}}),
       "line 9: the owner 1F of LINE A is not in the file"},
      {"owner loop",
       entities(
           {{0, "LINE"}, {5, "A"}, {330, "B"}, {0, "LINE"}, {5, "B"}, {330, "C"}, {0, "LINE"}, {5, "C"}, {330, "A"}}),
       "is its own owner through a loop of owners"},
      {"own owner", entities({{0, "LINE"}, {5, "A"}, {330, "A"}}), "line 9: object A is its own owner"},
      {"duplicate", entities({{0, "LINE"}, {5, "A"}, {0, "LINE"}, {5, "a"}}),
       "line 11: handle A is already used at line 5"},
      {"bad handle", entities({{0, "LINE"}, {5, "XYZ"}}), "line 7: bad handle 'XYZ'"},
      {"bad owner", entities({{0, "LINE"}, {5, "A"}, {330, "?"}}), "line 9: bad owner handle '?'"},
      {"unclosed block", dxfFile({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {0, "ENDSEC"}}),
       "line 5: BLOCK without ENDBLK"},
      {"stray end", dxfFile({{0, "SECTION"}, {2, "TABLES"}, {0, "ENDTAB"}, {0, "ENDSEC"}}),
       "line 5: ENDTAB without TABLE"},
      {"no group 0", dxfFile({{0, "SECTION"}, {2, "BLOCKS"}, {1, "BLOCK"}, {0, "ENDSEC"}}),
       "line 5: expected an object (group 0) in section BLOCKS, found group 1"},
      {"second section",
       dxfFile({{0, "SECTION"}, {2, "ENTITIES"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "ENDSEC"}}),
       "line 7: a second section ENTITIES"},
      {"block marker among entities", entities({{0, "LINE"}, {0, "ENDBLK"}}), "line 7: ENDBLK in section ENTITIES"},
      {"nested table",
       dxfFile({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {0, "TABLE"}, {0, "ENDTAB"}, {0, "ENDSEC"}}),
       "line 7: TABLE inside another TABLE (missing ENDTAB)"},
  };
  for (const Case& c : cases) {
    DxfResult<DxfFile> file = readDxfFile(c.data);
    ASSERT_FALSE(file) << c.name;
    // The expected text may be a part of the message here; the threaded runs below must match the
    // whole message.
    EXPECT_NE(file.error().text().find(c.expected), std::string::npos) << c.name << ": " << file.error().text();
    // Threads that read stretches of a record or two each find the same first fault.
    for (std::size_t threads : {2, 3, 7}) {
      // Several cases have one record, so with 7 threads there are more threads than records to
      // share out.
      std::optional<DxfError> error = checkStructure(unchecked(c.data), threads);
      ASSERT_TRUE(error) << c.name << " on " << threads << " threads";
      EXPECT_EQ(error->text(), file.error().text()) << c.name << " on " << threads << " threads";
    }
  }
}

// Faults in several stretches: the first in the file is told, whichever thread finds it.
TEST(DxfStructureCheckTest, TellsTheFirstFaultOfTheFileOnAnyNumberOfThreads) {
  const std::string data = entities({{0, "LINE"},
                                     {5, "A"},
                                     {0, "LINE"},
                                     {5, "B"},
                                     {0, "LINE"},
                                     {5, "C"},
                                     {0, "LINE"},
                                     {5, "A"},
                                     {0, "LINE"},
                                     {5, "XYZ"},
                                     {0, "LINE"},
                                     {5, "B"}});
  for (std::size_t threads : {1, 2, 3, 5, 12}) {
    std::optional<DxfError> error = checkStructure(unchecked(data), threads);
    ASSERT_TRUE(error) << threads;
    EXPECT_EQ(error->text(), "line 19: handle A is already used at line 5") << threads;
  }
}

// Every fixture, the refused ones included, and the corpus: the same verdict on several threads.
TEST(DxfStructureCheckTest, JudgesEveryDrawingFileAlikeOnSeveralThreads) {
  for (const std::string& path : test::drawingFiles()) {
    std::string data = test::readBytes(path);
    DxfResult<TagSource> source = readTags(data);
    // Files refused by the reader or by the section builder never reach the structure check, so
    // there is no verdict to compare.
    if (!source) continue;
    DxfResult<DxfFile> file = buildDxfFile(std::move(source.value()));
    if (!file) continue;
    // The run on one thread is the yardstick for the others.
    std::optional<DxfError> once = checkStructure(file.value(), 1);
    for (std::size_t threads : {2, 5}) {
      std::optional<DxfError> error = checkStructure(file.value(), threads);
      EXPECT_EQ(error.has_value(), once.has_value()) << path << " on " << threads << " threads";
      // EXPECT_EQ does not stop the test, so both must hold an error before the texts are
      // compared.
      if (error && once) {
        EXPECT_EQ(error->text(), once->text()) << path << " on " << threads << " threads";
      }
    }
  }
}

TEST(DxfStructureCheckTest, AcceptsOwnersAnywhereInTheFileAndReactorsThatPointNowhere) {
  // Of the three 330 groups of LINE A only B is its owner. FF stands inside the braces of a 102
  // group and EE after the first 100 marker, so neither has to exist. B itself is defined later,
  // in OBJECTS, and its own owner 0 means that it has none.
  std::string data = dxfFile({{0, "SECTION"},
                              {2, "ENTITIES"},
                              {0, "LINE"},
                              {5, "A"},
                              {102, "{ACAD_REACTORS"},
                              {330, "FF"},
                              {102, "}"},
                              {330, "B"},
                              {100, "AcDbEntity"},
                              {330, "EE"},
                              {0, "ENDSEC"},
                              {0, "SECTION"},
                              {2, "OBJECTS"},
                              {0, "DICTIONARY"},
                              {5, "B"},
                              {330, "0"},
                              {0, "ENDSEC"}});
  DxfResult<DxfFile> file = readDxfFile(data);
  EXPECT_TRUE(file) << file.error().text();
}

}  // namespace
}  // namespace ky::dxf
