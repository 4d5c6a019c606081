/*
 * Reads the built-in sample drawing with the DXF reader and checks its version and the presence of
 * five sections, which all must be found by name.
 */
#include "host/shell/SampleDrawing.h"

#include <gtest/gtest.h>

#include "host/dxf/DxfFile.h"

namespace ky::shell {
namespace {

TEST(SampleDrawing, IsBuiltInAndPassesTheReadersStructureChecks) {
  auto file = ky::dxf::readDxfFile(sampleDrawing());
  ASSERT_TRUE(file) << file.error().text();
  EXPECT_EQ(file.value().version, "AC1032");
  for (const char* name : {"HEADER", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"})
    EXPECT_NE(file.value().section(name), nullptr) << name;
}

}  // namespace
}  // namespace ky::shell
