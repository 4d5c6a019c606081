/*
 * Checks how a list of arguments becomes either a ProgramOptions or an error message, the two
 * alternatives that parseProgramOptions returns. The lists start with the first real argument, not
 * with the program's name. Accepted lists are checked by their fields, refused ones by the exact
 * message.
 */
#include "host/shell/ProgramOptions.h"

#include <gtest/gtest.h>

namespace ky::shell {
namespace {

TEST(ProgramOptions, ReadsTheDrawingAndTheOptions) {
  auto parsed = parseProgramOptions({"plan.dxf", "--script", "a.kys", "--save", "out.dxf", "--module", "lib/m.so"});
  // Ends the test before std::get, which would throw if the parser had returned a message.
  ASSERT_TRUE(std::holds_alternative<ProgramOptions>(parsed));
  const auto& options = std::get<ProgramOptions>(parsed);
  EXPECT_EQ(options.drawing, "plan.dxf");
  EXPECT_EQ(options.script, "a.kys");
  EXPECT_EQ(options.save, "out.dxf");
  EXPECT_EQ(options.module, ModuleChoice::Path);
  EXPECT_EQ(options.modulePath, "lib/m.so");

  // No arguments at all is a valid call, and it selects the module choice Beside.
  auto bare = std::get<ProgramOptions>(parseProgramOptions({}));
  EXPECT_FALSE(bare.drawing);
  EXPECT_EQ(bare.module, ModuleChoice::Beside);
  EXPECT_EQ(std::get<ProgramOptions>(parseProgramOptions({"--no-module"})).module, ModuleChoice::None);
  auto served = std::get<ProgramOptions>(parseProgramOptions({"plan.dxf", "--serve", "--port", "8080"}));
  EXPECT_TRUE(served.serve);
  EXPECT_EQ(served.port, 8080);
}

TEST(ProgramOptions, AsksForTheHelpOrTheVersion) {
  static const struct {
    std::vector<std::string> args;
    ProgramRequest request;
  } kCases[] = {
      {{"--help"}, ProgramRequest::Help},
      {{"-h"}, ProgramRequest::Help},
      {{"plan.dxf", "--version"}, ProgramRequest::Version},
      {{"plan.dxf"}, ProgramRequest::Run},
  };
  // The first argument labels a failure, so each row needs at least one.
  for (const auto& c : kCases) {
    auto parsed = parseProgramOptions(c.args);
    ASSERT_TRUE(std::holds_alternative<ProgramOptions>(parsed)) << c.args[0];
    EXPECT_EQ(std::get<ProgramOptions>(parsed).request, c.request) << c.args[0];
  }
}

TEST(ProgramOptions, SaysWhatIsWrong) {
  // The ports 0 and 65536 lie just outside the accepted range, and 80a shows that trailing letters
  // are refused instead of being read as 80. Port 8080 is a good number, yet it is refused without
  // --serve.
  static const struct {
    std::vector<std::string> args;
    const char* message;
  } kCases[] = {
      {{"--script"}, "--script needs one value and may be given once"},
      {{"--save", "a", "--save", "b"}, "--save needs one value and may be given once"},
      {{"--verbose"}, "unknown option --verbose"},
      {{"a.dxf", "b.dxf"}, "a second drawing b.dxf (kyhost opens one)"},
      {{"--module", "m.so", "--no-module"}, "--module and --no-module exclude each other"},
      {{"--serve", "--script", "a.kys"}, "--serve and --script exclude each other"},
      {{"--port", "8080"}, "--port goes with --serve"},
      {{"--serve", "--port", "0"}, "--port needs a port number from 1 to 65535"},
      {{"--serve", "--port", "65536"}, "--port needs a port number from 1 to 65535"},
      {{"--serve", "--port", "80a"}, "--port needs a port number from 1 to 65535"},
  };
  for (const auto& c : kCases) {
    auto parsed = parseProgramOptions(c.args);
    // Labelled by the message, since several rows begin with the same option.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.message;
    EXPECT_EQ(std::get<std::string>(parsed), c.message);
  }
}

}  // namespace
}  // namespace ky::shell
