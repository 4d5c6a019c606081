/*
 * Checks the caret spelling of control characters in both directions: a line feed is ^J, a
 * carriage return ^M and a caret itself is followed by a space, while tabs stay.
 */
#include "host/dxf/CaretEscapes.h"

#include <gtest/gtest.h>

namespace ky::dxf {
namespace {

TEST(CaretEscapesTest, ControlCharactersAndCaretsReadBackAsTheSameText) {
  struct Case {
    std::string text;
    std::string fileForm;
  };
  const Case cases[] = {
      {"one\ntwo", "one^Jtwo"},       {"cr\r\nlf", "cr^M^Jlf"}, {"tab\tstays", "tab\tstays"},
      {"1^2 and ^J", "1^ 2 and ^ J"}, {"^\n", "^ ^J"},          {"plain", "plain"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(encodeCarets(c.text), c.fileForm) << c.fileForm;
    EXPECT_EQ(decodeCarets(c.fileForm), c.text) << c.fileForm;
  }
}

// Files by other writers hold carets that escape nothing, and NUL cannot be held at all.
TEST(CaretEscapesTest, ReadingKeepsWhatIsNoEscape) {
  EXPECT_EQ(decodeCarets("\\S1^2;"), "\\S1^2;");
  EXPECT_EQ(decodeCarets("end^"), "end^");
  EXPECT_EQ(decodeCarets("a^@b"), "a^@b");
  std::string raw("a\0b\rc", 5);
  escapeRawControls(raw);
  EXPECT_EQ(raw, "a^@b^Mc");
  std::string out = "kept\t";
  // The letter is the control character plus 0x40, so 0x1f gives ^_. Carets already in the input
  // are not escaped again.
  appendEscapingRawControls(out, std::string_view("x\ty\n^ z\x1f", 8));
  EXPECT_EQ(out, "kept\tx\ty^J^ z^_");
}

}  // namespace
}  // namespace ky::dxf
