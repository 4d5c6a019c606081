/*
 * Checks the script language by giving parseLine one line at a time and looking at which
 * alternative comes back, a ScriptLine or a ParseError. Two tables fix the kind of accepted lines
 * and assertions, a test of single lines follows their arguments into the fields, and a table of
 * wrong lines fixes what an error quotes and how its expectation begins. The last test reads the
 * .kys scripts under samples and tests, so a change to the grammar that leaves a script behind
 * shows up there. Lines are only parsed here, not carried out.
 */
#include "host/shell/ScriptParser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace ky::shell {
namespace {

// Unwraps a line that has to parse. A refused line is recorded as a failure and the test goes on,
// so one bad row of a table does not hide the rows after it.
ScriptLine parsed(const char* text) {
  auto result = parseLine(text);
  // GoogleTest evaluates the streamed message only when the expectation fails. That makes
  // std::get<ParseError> correct here: on success the variant holds a ScriptLine, and the same
  // call would throw.
  EXPECT_TRUE(std::holds_alternative<ScriptLine>(result))
      << text << ": " << std::get<ParseError>(result).read << " / " << std::get<ParseError>(result).expected;
  // After a failure the caller gets a default ScriptLine to compare. An unconditional std::get
  // would throw and end the whole test.
  return std::holds_alternative<ScriptLine>(result) ? std::get<ScriptLine>(result) : ScriptLine();
}

// Several rows are close pairs that show where two forms part. "help" alone is Help, but "command
// help" is a Command, so the prefix reaches commands whose names are also words of the language.
// "#1 a comment" at the start of a line is Blank, while #44 after "expect printed" is an operand
// and only the second # begins the comment.
TEST(ScriptParser, ReadsTheKindOfEveryLine) {
  static const struct {
    const char* text;
    LineKind kind;
  } kCases[] = {
      {"", LineKind::Blank},
      {"   # a comment", LineKind::Blank},
      {"#1 a comment at the start of a line", LineKind::Blank},
      {"EATTEDIT", LineKind::Command},
      {"_.EATTEDIT # the global name", LineKind::Command},
      {"command sample", LineKind::Command},
      {"edit 1F", LineKind::Edit},
      {"module load", LineKind::ModuleLoad},
      {"module load \"lib/my module.so\"", LineKind::ModuleLoad},
      {"module unload", LineKind::ModuleUnload},
      {"open a.dxf", LineKind::Open},
      {"save \"out dir/b.dxf\"", LineKind::Save},
      {"save b.dxf binary", LineKind::Save},
      {"sample", LineKind::Sample},
      {"select 1F 2a", LineKind::Select},
      {"select none", LineKind::SelectNone},
      {"pick 3B", LineKind::Pick},
      {"pick at 10.5,-2", LineKind::PickAt},
      {"pick nothing", LineKind::PickNothing},
      {"escape", LineKind::Escape},
      {"set FIELDDISPLAY 0", LineKind::Set},
      {"set USERS1 \"two words\"", LineKind::Set},
      {"fault open 1F 3", LineKind::Fault},
      {"click 1031", LineKind::Click},
      {"type att:1002 \"A \\\"quoted\\\" \\\\ value\\n\"", LineKind::Type},
      {"key ENTER", LineKind::Key},
      {"key CTRL+A att:1002", LineKind::Key},
      {"key F1", LineKind::Key},
      {"choose prop:1011 \"ByBlock\"", LineKind::Choose},
      {"choose att:1001 2", LineKind::Choose},
      {"check text:1020", LineKind::Check},
      {"focus text:1005", LineKind::Focus},
      {"tab 2", LineKind::Tab},
      {"wait 400", LineKind::Wait},
      {"answer cancel", LineKind::Answer},
      {"mtext \"line 1\\nline 2\"", LineKind::MText},
      {"mtext cancel", LineKind::MTextCancel},
      {"expect printed #44 # prompt repeated", LineKind::Expect},
      {"dump drawing", LineKind::Dump},
      {"help", LineKind::Help},
      {"quit", LineKind::Quit},
      {"command help", LineKind::Command},
      {"render dialog \"out/edit dialog.png\"", LineKind::Render},
  };
  // Only the kind is compared, not the arguments. The streamed text tells which row failed.
  for (const auto& c : kCases) EXPECT_EQ(parsed(c.text).kind, c.kind) << c.text;
}

// The form of the operand can decide the kind: "expect alert #35" is AlertString and the same
// words with a quoted text are AlertText, as with HelpString and HelpTopic. The entity rows go the
// other way: height, value, position, color and field all give the one kind Entity.
TEST(ScriptParser, ReadsTheKindOfEveryAssertion) {
  static const struct {
    const char* text;
    ExpectKind kind;
  } kCases[] = {
      {"expect text 1025 \"TITLE\"", ExpectKind::Text},
      {"expect enabled 1031", ExpectKind::Enabled},
      {"expect disabled 1031", ExpectKind::Disabled},
      {"expect visible att:1002", ExpectKind::Visible},
      {"expect hidden att:1003", ExpectKind::Hidden},
      {"expect checked text:1020", ExpectKind::Checked},
      {"expect unchecked text:1020", ExpectKind::Unchecked},
      {"expect selected att:1001 none", ExpectKind::Selected},
      {"expect selected prop:1011 \"ByLayer\"", ExpectKind::Selected},
      {"expect rows 1023 3", ExpectKind::Rows},
      {"expect row att:1001 0 \"TAG\" \"Prompt\" \"\"", ExpectKind::Row},
      {"expect red att:1001 1", ExpectKind::Red},
      {"expect plain att:1001 1", ExpectKind::Plain},
      {"expect focus att:1002", ExpectKind::Focus},
      {"expect tab 0", ExpectKind::Tab},
      {"expect dialog open", ExpectKind::DialogOpen},
      {"expect dialog closed", ExpectKind::DialogClosed},
      {"expect entity 2A height 2.5", ExpectKind::Entity},
      {"expect entity 2A value \"NEW\"", ExpectKind::Entity},
      {"expect entity 2A position 1,2", ExpectKind::Entity},
      {"expect entity 2A color 10,20,30", ExpectKind::Entity},
      {"expect entity 2A color bylayer", ExpectKind::Entity},
      {"expect entity 2A field none", ExpectKind::Entity},
      {"expect printed #44", ExpectKind::Printed},
      {"expect not printed #38", ExpectKind::NotPrinted},
      {"expect nothing printed", ExpectKind::NothingPrinted},
      {"expect alert #35", ExpectKind::AlertString},
      {"expect alert \"!KyEAttedit@238: \"", ExpectKind::AlertText},
      {"expect no alert", ExpectKind::NoAlert},
      {"expect message #40", ExpectKind::Message},
      {"expect help #32", ExpectKind::HelpString},
      {"expect help \"EnhancedAttributeEditorDialog\"", ExpectKind::HelpTopic},
      {"expect var FIELDDISPLAY 1", ExpectKind::Var},
      {"expect exists 1F", ExpectKind::Exists},
  };
  for (const auto& c : kCases) {
    ScriptLine line = parsed(c.text);
    // An assertion is told by two fields. All these rows share LineKind::Expect, so the first
    // check catches a line read as something else, and the second tells the assertions apart.
    EXPECT_EQ(line.kind, LineKind::Expect) << c.text;
    EXPECT_EQ(line.expect, c.kind) << c.text;
  }
}

TEST(ScriptParser, KeepsTheArgumentsOfALine) {
  // The text holds what the parser has to undo: UTF-8 bytes, escaped quotes and a written \n. The
  // 13 bytes between the outer quotes become 8 UTF-16 units, since C3 A9 is one letter and each
  // escape is one character.
  ScriptLine type = parsed("type att:1002 \"\xC3\xA9t\xC3\xA9 \\\"1\\\"\\n\" # accents");
  EXPECT_EQ(type.control, (ControlRef{Page::Attribute, 1002}));
  EXPECT_EQ(type.text, u"\u00e9t\u00e9 \"1\"\n");
  // The source stays as it was written, with its escapes, but loses the comment and the space
  // before it.
  EXPECT_EQ(type.source, "type att:1002 \"\xC3\xA9t\xC3\xA9 \\\"1\\\"\\n\"");

  EXPECT_EQ(parsed("click color:1").control, (ControlRef{Page::Color, 1}));
  // A whole number is judged by its value, not by its spelling: 4e2 is 400 and 3.0 is 3, while
  // "wait 2.5" is among the errors below.
  EXPECT_EQ(parsed("wait 4e2").number, 400);
  EXPECT_EQ(parsed("expect rows att:1001 3.0").number, 3);
  EXPECT_EQ(parsed("choose att:1001 1.0").item.index, 1);

  // Handles are hexadecimal without a prefix, in either case, and keep their order: 1F is 31, ff
  // is 255, and 10 is 16, not ten.
  ScriptLine select = parsed("select 1F ff 10");
  EXPECT_EQ(select.handles, (std::vector<std::uint64_t>{0x1F, 0xFF, 0x10}));

  // X and Y are one word joined by a comma, each with its own sign or exponent, so 2e1 gives 20.
  ScriptLine pick = parsed("pick at -1.5,2e1");
  EXPECT_DOUBLE_EQ(pick.x, -1.5);
  EXPECT_DOUBLE_EQ(pick.y, 20.0);

  // The number is the row, and the three quoted texts fill the cells in the order written. All
  // three are required: the errors below include a row that stops after two.
  ScriptLine row = parsed("expect row prop:7 3 \"T\" \"P\" \"V\"");
  EXPECT_EQ(row.control, (ControlRef{Page::Properties, 7}));
  EXPECT_EQ(row.number, 3);
  EXPECT_EQ(row.cells, (std::vector<std::u16string>{u"T", u"P", u"V"}));

  // A quoted entry is chosen by its text, a bare number by its index, as in "choose att:1001 1.0"
  // above. The item's kind records which of the two was given.
  ScriptLine choose = parsed("choose text:1010 \"Standard\"");
  EXPECT_EQ(choose.item.kind, ItemKind::Text);
  EXPECT_EQ(choose.item.text, u"Standard");

  ScriptLine set = parsed("set USERS1 \"12\"");
  EXPECT_EQ(set.word, "USERS1");
  // The quotes are gone from the value, so this flag is what still tells "12" from a bare 12.
  EXPECT_TRUE(set.value.quoted);
  // A key line may leave out its control; the id -1 then stands for no control named.
  EXPECT_EQ(parsed("key ESC").control.id, -1);
}

// The rows sit just outside what is accepted. Handle 0 is refused, a color of 256 is one past the
// top, and nan and inf are refused although the standard number conversions read them. The byte C3
// opens a two-byte sequence that 28 cannot continue, so that string is not UTF-8.
TEST(ScriptParser, NamesWhatWasReadAndWhatWasExpected) {
  static const struct {
    const char* text;
    // The first word that does not fit, in single quotes and as written, including its own double
    // quotes. For a bad escape it is the escape alone, and a line that stops too early has words
    // for its end instead.
    const char* read;
    const char* expected;  // the start of the expectation
  } kCases[] = {
      {"clik 1031", "'clik'", "a line: a command name"},
      {"\"EATTEDIT\"", "'\"EATTEDIT\"'", "a line: a command name"},
      {"123", "'123'", "a line: a command name"},
      {"command", "the end of the line", "a command name"},
      {"edit", "the end of the line", "a hexadecimal handle"},
      {"edit 0", "'0'", "a hexadecimal handle"},
      {"edit 1G", "'1G'", "a hexadecimal handle"},
      {"edit 1F 20", "'20'", "the end of the line"},
      {"module reload", "'reload'", "load or unload"},
      {"module unload x.so", "'x.so'", "the end of the line"},
      {"open", "the end of the line", "a drawing file"},
      {"save b.dxf dwg", "'dwg'", "ascii or binary"},
      {"select", "the end of the line", "a hexadecimal handle"},
      {"select 1F none", "'none'", "a hexadecimal handle"},
      {"pick at 1;2", "'1;2'", "a point X,Y"},
      {"pick at 1,", "'1,'", "a point X,Y"},
      {"set FIELDDISPLAY", "the end of the line", "a value"},
      {"fault open 1F", "the end of the line", "a status number"},
      {"fault open 1F x", "'x'", "a status number"},
      {"fault open 1F 3 2", "'2'", "after N"},
      {"fault open 1F 3 after", "the end of the line", "a number of calls"},
      {"fault open 1F 3 after -1", "'-1'", "a number of calls"},
      {"click", "the end of the line", "a control id"},
      {"click tab:3", "'tab:3'", "a control id"},
      {"click att:", "'att:'", "a control id"},
      {"type 1002 text", "'text'", "the quoted text to type"},
      {"type 1002 \"open", "'\"open'", "a closing \""},
      {"type 1002 \"bad \\t escape\"", "'\\t'", "one of the escapes"},
      {"type 1002 \"\xC3\x28\"", "'\"\xC3\x28\"'", "a string of well-formed UTF-8"},
      {"key F2", "'F2'", "a key: ENTER"},
      {"key enter", "'enter'", "a key: ENTER"},
      {"choose 1011 -1", "'-1'", "an index or a quoted entry text"},
      {"choose 1011 none", "'none'", "an index or a quoted entry text"},
      {"tab second", "'second'", "a tab index"},
      {"wait -5", "'-5'", "a time in milliseconds"},
      {"wait 2.5", "'2.5'", "a time in milliseconds"},
      {"answer maybe", "'maybe'", "yes, no, cancel or ok"},
      {"mtext later", "'later'", "the quoted contents, or cancel"},
      {"dump everything", "'everything'", "dialog, drawing or records"},
      {"expect", "the end of the line", "an assertion"},
      {"expect colour 1025", "'colour'", "an assertion"},
      {"expect text 1025 TITLE", "'TITLE'", "the quoted expected text"},
      {"expect dialog ajar", "'ajar'", "open or closed"},
      {"expect entity 2A size 1", "'size'", "an entity property"},
      {"expect entity 2A height tall", "'tall'", "a number"},
      {"expect entity 2A position 1", "'1'", "a point X,Y or X,Y,Z"},
      {"expect entity 2A invisible true", "'true'", "yes or no"},
      {"expect entity 2A color 256", "'256'", "a color"},
      {"expect entity 2A color 1,2", "'1,2'", "a color"},
      {"expect entity 2A color 1.5", "'1.5'", "a color"},
      {"expect entity 2A height nan", "'nan'", "a number"},
      {"expect entity 2A height -inf", "'-inf'", "a number"},
      {"expect entity 2A position 1,inf", "'1,inf'", "a point X,Y or X,Y,Z"},
      {"pick at nan,0", "'nan,0'", "a point X,Y"},
      {"expect printed 44", "'44'", "a resource string #N"},
      {"expect not shown #44", "'shown'", "printed"},
      {"expect row att:1001 0 \"T\" \"P\"", "the end of the line", "the quoted value"},
      {"expect rows att:1001", "the end of the line", "a number of rows"},
  };
  for (const auto& c : kCases) {
    auto result = parseLine(c.text);
    // This has to be an ASSERT: the std::get below would throw for a line that was accepted.
    ASSERT_TRUE(std::holds_alternative<ParseError>(result)) << c.text;
    const ParseError& error = std::get<ParseError>(result);
    EXPECT_EQ(error.read, c.read) << c.text;
    // What was read must match in full, but the expectation only at its start, so a long list of
    // alternatives can grow without a change to the table.
    EXPECT_TRUE(error.expected.starts_with(c.expected)) << c.text << ": " << error.expected;
  }
}

// The example scripts and the scenarios are read by people and run only where their module is:
// each of their lines must at least be a line of the language. The exit-code scripts, which
// begin with "# exit:", may be wrong on purpose.
TEST(ScriptParser, ReadsEveryLineOfTheShippedScripts) {
  const char* source = std::getenv("KY_SOURCE_DIR");
  // A path built from a null pointer is undefined, so the test stops here when the variable is not
  // set.
  ASSERT_NE(source, nullptr);
  int scripts = 0;
  for (const char* folder : {"samples", "tests"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(source) / folder)) {
      if (entry.path().extension() != ".kys") continue;
      std::ifstream in(entry.path());
      std::string text;
      // The first line is read here to look for the mark. An empty file has no first line and is
      // skipped as well.
      if (!std::getline(in, text) || text.starts_with("# exit:")) continue;
      ++scripts;
      // The first line is already in text, so number == 1 is tested first and keeps getline from
      // replacing it unparsed. From the second line on, getline both reads and ends the loop, and
      // number stays the true line number for the message.
      for (int number = 1; number == 1 || std::getline(in, text); ++number) {
        auto result = parseLine(text);
        EXPECT_TRUE(std::holds_alternative<ScriptLine>(result))
            << entry.path().string() << ":" << number << ": " << text;
      }
    }
  }
  // Without this the test would pass having read nothing, for instance if the scripts moved to
  // another folder.
  EXPECT_GT(scripts, 0);
}

}  // namespace
}  // namespace ky::shell
