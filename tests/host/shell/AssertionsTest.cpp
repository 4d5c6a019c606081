/*
 * Runs script lines of the form "expect ..." through parseLine and checkAssertion against a
 * FakeHost with known state. An empty result means the expectation holds; otherwise the result is
 * a text telling what was found instead. One table holds lines that must pass and another holds
 * lines that must fail with an exact text. The remaining tests cover the event logs, which a check
 * uses up, and control checks with the dialog closed.
 */
#include "host/shell/Assertions.h"

#include <gtest/gtest.h>

#include "host/shell/ScriptParser.h"
#include "tests/host/shell/FakeHost.h"

namespace ky::shell {
namespace {

// A dialog as the editor shows it: its list, value box, check box, combo box and Apply.
FakeHost openDialog() {
  // The state both tables are written against, so changing a value here means going through their
  // lines again. Handles are in hexadecimal, as in the script lines: "2B" there is 0x2B here.
  FakeHost host;
  host.dialog = true;
  host.tab = 0;
  ControlState list = controlOf(ControlRef{Page::Attribute, 1001}, "list", u"");
  list.selection = 0;
  // Rows count from 0, so the red REV row is row 1 and the selected TITLE row is row 0.
  list.rows = {{{u"TITLE", u"Title", u"Plan"}, RowColor::Plain}, {{u"REV", u"Revision", u"B"}, RowColor::Red}};
  ControlState value = controlOf(ControlRef{Page::Attribute, 1002}, "edit", u"Plan");
  value.focused = true;
  ControlState backwards = controlOf(ControlRef{Page::TextOptions, 1020}, "check box", u"Backwards");
  backwards.visible = false;
  ControlState color = controlOf(ControlRef{Page::Properties, 1011}, "combo box", u"ByLayer");
  color.entries = {u"ByLayer", u"ByBlock", u"Red"};
  color.selection = 0;
  ControlState apply = controlOf(ControlRef{Page::Main, 1031}, "button", u"&Apply");
  apply.enabled = false;
  host.controls = {list, value, backwards, color, apply};
  // The colors cover a name, an index and an RGB triple, since each is compared in its own way.
  // The "nan" height is there to show that it equals no number.
  host.properties[{0x2B, Property::Value}] = u"Plan";
  host.properties[{0x2B, Property::Height}] = u"2.5";
  host.properties[{0x2B, Property::Position}] = u"10,20,0";
  host.properties[{0x2B, Property::Color}] = u"bylayer";
  host.properties[{0x2C, Property::Color}] = u"7";
  host.properties[{0x2D, Property::Color}] = u"0,128,255";
  host.properties[{0x2E, Property::Height}] = u"nan";
  host.variables["FIELDDISPLAY"] = u"1";
  // String 44 starts with a line break, as a printed message may; the log test matches it against
  // text that has its break at the end.
  host.strings = {{44, u"\nNothing found."}, {38, u"Not a block."}, {32, u"EditorHelp"}};
  return host;
}

TEST(Assertions, HoldWhenTheStateMatches) {
  // Numbers are compared by value and not as text: 2.5000000001 matches "2.5", and 7.0 and 7e0
  // both match "7". A position may leave out its z, so 10,20 matches "10,20,0". A selection can be
  // named by index or by text, and the rows of a combo box are its entries, three for prop:1011.
  static const char* const kLines[] = {
      "expect text att:1002 \"Plan\"",
      "expect disabled 1031",
      "expect hidden text:1020",
      "expect unchecked text:1020",
      "expect selected att:1001 0",
      "expect selected att:1001 \"TITLE\"",
      "expect selected prop:1011 \"ByLayer\"",
      "expect rows prop:1011 3",
      "expect row att:1001 1 \"REV\" \"Revision\" \"B\"",
      "expect red att:1001 1",
      "expect plain att:1001 0",
      "expect focus att:1002",
      "expect tab 0",
      "expect dialog open",
      "expect entity 2B value \"Plan\"",
      "expect entity 2B height 2.5000000001",
      "expect entity 2B position 10,20",
      "expect entity 2B color bylayer",
      "expect entity 2C color 7.0",
      "expect entity 2C color 7e0",
      "expect entity 2D color 0,128,255",
      "expect entity 2D color \"0,128,255.0\"",
      "expect var FIELDDISPLAY 1.0",
      "expect exists 2B",
      "expect nothing printed",
      "expect no alert",
  };
  for (const char* text : kLines) {
    // Each line gets a new host, because a check on a log empties it and would change what a later
    // line sees.
    FakeHost host = openDialog();
    ScriptLine line = std::get<ScriptLine>(parseLine(text));
    EXPECT_EQ(checkAssertion(line, host), std::nullopt) << text;
  }
}

TEST(Assertions, SayWhatWasFoundWhenTheyFail) {
  // The second text must match in full. A list of numbers with a missing or extra part does not
  // match, so "0,128" fails against 0,128,255 and "2.5,0" against 2.5. NaN fails on either side,
  // as the expected value or as the stored one. A name, handle, control or string number that is
  // not there gets its own message, so a typing error in a script does not look like a wrong
  // value.
  static const struct {
    const char* line;
    const char* got;
  } kCases[] = {
      {"expect text att:1002 \"Plan B\"", "\"Plan\""},
      {"expect text att:1099 \"x\"", "no control att:1099 in the open dialog"},
      {"expect enabled 1031", "disabled"},
      {"expect disabled prop:1011", "enabled"},
      {"expect visible text:1020", "hidden"},
      {"expect hidden att:1002", "visible"},
      {"expect checked text:1020", "unchecked"},
      {"expect selected att:1001 1", "0 \"TITLE\""},
      {"expect selected att:1001 none", "0 \"TITLE\""},
      {"expect selected prop:1011 \"Red\"", "0 \"ByLayer\""},
      {"expect rows att:1001 3", "2"},
      {"expect row att:1001 0 \"TITLE\" \"Title\" \"Plans\"", "\"TITLE\" \"Title\" \"Plan\""},
      {"expect row att:1001 5 \"A\" \"B\" \"C\"", "2 rows"},
      {"expect red att:1001 0", "plain"},
      {"expect plain att:1001 1", "red"},
      {"expect focus att:1001", "the focus on att:1002"},
      {"expect tab 2", "0"},
      {"expect dialog closed", "open"},
      {"expect entity 2B value \"Plan B\"", "\"Plan\""},
      {"expect entity 2B height 2.6", "2.5"},
      {"expect entity 2B position 10,21", "10,20,0"},
      {"expect entity 2B color 1", "bylayer"},
      {"expect entity 2D color \"0,128\"", "0,128,255"},
      {"expect entity 2B height \"2.5,0\"", "2.5"},
      {"expect entity 3C layer \"0\"", "no such entity"},
      {"expect printed #44", "nothing printed"},
      {"expect printed #45", "no string #45 in the resource module"},
      {"expect alert #38", "no alert"},
      {"expect alert \"!KyEAttedit@238\"", "no alert"},
      {"expect message #38", "no message box"},
      {"expect help #32", "no help"},
      {"expect help \"Other\"", "no help"},
      {"expect var FIELDDISPLAY 0", "1"},
      {"expect var FIELDDISPLAY nan", "1"},
      {"expect entity 2E height 5", "nan"},
      {"expect var NOSUCHVAR 0", "no system variable NOSUCHVAR"},
      {"expect exists 3C", "no such object"},
  };
  for (const auto& c : kCases) {
    FakeHost host = openDialog();
    ScriptLine line = std::get<ScriptLine>(parseLine(c.line));
    EXPECT_EQ(checkAssertion(line, host), std::optional<std::string>(c.got)) << c.line;
  }
}

TEST(Assertions, ReadTheLogsSinceThePreviousCheck) {
  FakeHost host = openDialog();
  // All checks share this one host, so what one check takes from a log is gone for the next.
  auto check = [&](const char* text) { return checkAssertion(std::get<ScriptLine>(parseLine(text)), host); };
  // The first check matches one entry but takes both, so the prompt "Select a block: " no longer
  // counts and "nothing printed" holds right after it.
  host.logs[EventLog::Printed] = {u"Nothing found.\n", u"Select a block: "};
  EXPECT_EQ(check("expect printed #44"), std::nullopt);
  EXPECT_EQ(check("expect nothing printed"), std::nullopt);
  host.logs[EventLog::Printed] = {u"Not a block."};
  EXPECT_EQ(check("expect not printed #38"), std::optional<std::string>("printed \"Not a block.\""));
  host.logs[EventLog::Alerts] = {u"!KyEAttedit@238: Erased object"};
  // The expected text is just the start of the alert, which goes on with "Erased object"; the
  // whole text is not required.
  EXPECT_EQ(check("expect alert \"!KyEAttedit@238: \""), std::nullopt);
  EXPECT_EQ(check("expect no alert"), std::nullopt);
  host.logs[EventLog::Alerts] = {u"Second"};
  EXPECT_EQ(check("expect no alert"), std::optional<std::string>("\"Second\""));
  host.logs[EventLog::Help] = {u"EditorHelp"};
  EXPECT_EQ(check("expect help #32"), std::nullopt);
}

TEST(Assertions, NeedAnOpenDialogForControls) {
  FakeHost host = openDialog();
  // The controls stay in the list, so the failure comes from the dialog being closed and not from
  // a control that cannot be found.
  host.dialog = false;
  ScriptLine line = std::get<ScriptLine>(parseLine("expect enabled 1031"));
  EXPECT_EQ(checkAssertion(line, host), std::optional<std::string>("no dialog open"));
}

}  // namespace
}  // namespace ky::shell
