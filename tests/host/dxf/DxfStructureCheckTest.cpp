#include "host/dxf/DxfStructureCheck.h"

#include "tests/host/dxf/DxfTestSupport.h"

#include <gtest/gtest.h>

namespace ky::dxf {
namespace {

using test::dxfFile;
using test::dxfText;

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
    EXPECT_NE(file.error().text().find(c.expected), std::string::npos) << c.name << ": " << file.error().text();
  }
}

TEST(DxfStructureCheckTest, AcceptsOwnersAnywhereInTheFileAndReactorsThatPointNowhere) {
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
