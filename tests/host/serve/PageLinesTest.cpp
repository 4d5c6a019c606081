/*
 * Checks what checkedLine makes of a script line before it is run. A line that names a file inside
 * the given folder comes back with an absolute path, one that leaves the folder or concerns
 * modules comes back with a problem, and other lines pass unchanged. The fixture builds a
 * temporary tree for this, with a drawings folder and a sibling outside it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/serve/PageActions.h"

namespace ky::serve {
namespace {

namespace fs = std::filesystem;

class PageLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    m_root = fs::temp_directory_path() / ("kyserve-lines-" + std::to_string(::getpid()));
    fs::create_directories(m_root / "drawings" / "sub");
    fs::create_directories(m_root / "elsewhere");
    // By its text a path through this link stays inside drawings, but it leads to the sibling
    // folder, so only resolving the link shows that it leaves.
    fs::create_symlink(m_root / "elsewhere", m_root / "drawings" / "out");
  }
  void TearDown() override { fs::remove_all(m_root); }

  fs::path folder() const { return m_root / "drawings"; }
  fs::path m_root;
};

TEST_F(PageLinesTest, DrawingsAndPicturesStayInTheFolder) {
  static const struct {
    const char* line;
    bool allowed;
  } kCases[] = {
      {"save edited.dxf", true},
      {"open \"sub/plan b.dxf\"", true},
      {"render drawing plan.png", true},
      {"save ../outside.dxf", false},
      {"save sub/../../outside.dxf", false},
      {"open /etc/passwd", false},
      {"save out/through-a-link.dxf", false},
      {"save .", false},
      {"module load /tmp/evil.so", false},
      {"module unload", false},
  };
  for (const auto& c : kCases) {
    PageLine checked = checkedLine(c.line, folder());
    EXPECT_EQ(checked.problem.empty(), c.allowed) << c.line << ": " << checked.problem;
    // Exactly one of line and problem is filled, so a refused line cannot be run by mistake.
    EXPECT_EQ(checked.line.empty(), !c.allowed) << c.line;
  }
}

TEST_F(PageLinesTest, PathsBecomeAbsoluteInTheFolderAndOtherLinesPassAsTheyAre) {
  // The temporary directory may itself be reached through a link, so the expected paths start from
  // the resolved folder.
  fs::path base = fs::weakly_canonical(folder());
  // The escaped quotes belong to the file name, a "b".dxf; scriptString quotes the absolute path
  // again in the same way.
  EXPECT_EQ(checkedLine("save \"a \\\"b\\\".dxf\"", folder()).line,
            "save " + scriptString((base / "a \"b\".dxf").string()));
  EXPECT_EQ(checkedLine("render dialog d.svg", folder()).line,
            "render dialog " + scriptString((base / "d.svg").string()));
  for (const char* line : {"EATTEDIT", "type att:1029 \"x\"", "clik 1", "expect dialog closed"})
    EXPECT_EQ(checkedLine(line, folder()).line, line);
}

}  // namespace
}  // namespace ky::serve
