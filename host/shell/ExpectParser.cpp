/*
 * Turns one assertion of a session script into a ScriptLine that names the check and carries its
 * operands. parseExpect finds the assertion's first word in a table, stores that row's kind and
 * hands the cursor to the row's parser, which fills the fields its kind needs and requires the
 * line to end there. Some words stand for two kinds, and their parsers replace the stored kind, so
 * it has to be set before they run. The parsers are && chains that stop at the first operand that
 * fails, so a rejected line may be left partly filled.
 */
#include "host/shell/EntityProperty.h"
#include "host/shell/LineGrammar.h"
#include "host/shell/ScriptText.h"

namespace ky::shell {
namespace {

// Shown when no row of kExpects matches, so a word added to that table belongs in this list too.
const char* const kExpectExpected =
    "an assertion: text, tip, enabled, disabled, visible, hidden, checked, unchecked, selected, rows, "
    "row, red, plain, focus, tab, dialog, entity, printed, not, nothing, alert, no, message, "
    "help, var or exists";

bool controlOnly(TokenCursor& c, ScriptLine& line) { return c.control(line.control) && c.end(); }

bool text(TokenCursor& c, ScriptLine& line) {
  return c.control(line.control) && c.text(line.text, "the quoted expected text") && c.end();
}

bool selected(TokenCursor& c, ScriptLine& line) {
  return c.control(line.control) && c.item(line.item, true) && c.end();
}

bool rows(TokenCursor& c, ScriptLine& line) {
  return c.control(line.control) && c.integer(line.number, 0, "a number of rows") && c.end();
}

bool row(TokenCursor& c, ScriptLine& line) {
  // The cells must exist before the chain below writes to them by index: 0 is the tag, 1 the
  // prompt, 2 the value.
  line.cells.resize(3);
  return c.control(line.control) && c.integer(line.number, 0, "a row index from 0") &&
         c.text(line.cells[0], "the quoted tag") && c.text(line.cells[1], "the quoted prompt") &&
         c.text(line.cells[2], "the quoted value") && c.end();
}

// Serves both `red` and `plain`: only the row index is stored, and the color to check follows from
// the kind taken from the table.
bool rowColor(TokenCursor& c, ScriptLine& line) {
  return c.control(line.control) && c.integer(line.number, 0, "a row index from 0") && c.end();
}

bool tab(TokenCursor& c, ScriptLine& line) { return c.integer(line.number, 0, "a tab index from 0") && c.end(); }

bool dialog(TokenCursor& c, ScriptLine& line) {
  if (!c.keyword(line.word, {"open", "closed"}, "open or closed")) return false;
  // The table gives DialogOpen for either word, so `dialog closed` gets its real kind only here.
  line.expect = line.word == "open" ? ExpectKind::DialogOpen : ExpectKind::DialogClosed;
  return c.end();
}

bool entity(TokenCursor& c, ScriptLine& line) {
  line.handles.resize(1);
  if (!c.handle(line.handles[0])) return false;
  const Token* token = c.peek();
  // Looks at the property name without consuming it. A quoted token does not count as a name, and
  // a line that ends after the handle has no token; both leave info null and are rejected like an
  // unknown property.
  const PropertyInfo* info = token && !token->quoted ? findProperty(token->text) : nullptr;
  if (!info) return c.reject("an entity property such as value, tag, height, layer or color");
  c.word(line.word, "an entity property");
  token = c.peek();
  // Checks an unquoted value against the property's shape while it is still only peeked, so that
  // the message can say which form was needed. A quoted or absent value skips this and is left to
  // c.value below.
  if (token && !token->quoted && !fitsShape(info->shape, token->text)) {
    switch (info->shape) {
      // Text has no message of its own, so parsing goes on to c.value.
      case ValueShape::Text:
        break;
      case ValueShape::Number:
        return c.reject("a number");
      case ValueShape::Point:
        return c.reject("a point X,Y or X,Y,Z");
      case ValueShape::YesNo:
        return c.reject("yes or no");
      case ValueShape::Color:
        return c.reject("a color: bylayer, byblock, an index 1 to 255 or R,G,B");
    }
  }
  return c.value(line.value, "the expected value") && c.end();
}

bool printed(TokenCursor& c, ScriptLine& line) { return c.stringId(line.number) && c.end(); }

// The table has already consumed `not`, so `printed` must come next. The string id is then read as
// for a plain `printed`, while the kind stays NotPrinted.
bool notPrinted(TokenCursor& c, ScriptLine& line) {
  std::string word;
  return c.keyword(word, {"printed"}, "printed") && printed(c, line);
}

bool nothingPrinted(TokenCursor& c, ScriptLine&) {
  std::string word;
  return c.keyword(word, {"printed"}, "printed") && c.end();
}

bool noAlert(TokenCursor& c, ScriptLine&) {
  std::string word;
  return c.keyword(word, {"alert"}, "alert") && c.end();
}

// `#N` gives `byString`, a quoted text gives `byText`.
bool stringOrText(TokenCursor& c, ScriptLine& line, ExpectKind byString, ExpectKind byText) {
  // A line that ends here has no token and takes the string id branch, so the failure is reported
  // by stringId.
  const Token* token = c.peek();
  if (token && token->quoted) {
    line.expect = byText;
    return c.text(line.text, "a quoted text") && c.end();
  }
  line.expect = byString;
  return c.stringId(line.number) && c.end();
}

bool alert(TokenCursor& c, ScriptLine& line) {
  return stringOrText(c, line, ExpectKind::AlertString, ExpectKind::AlertText);
}

bool help(TokenCursor& c, ScriptLine& line) {
  return stringOrText(c, line, ExpectKind::HelpString, ExpectKind::HelpTopic);
}

// Unlike entity, this checks no shape, because nothing here knows the type of the variable.
bool var(TokenCursor& c, ScriptLine& line) {
  return c.word(line.word, "a system variable name") && c.value(line.value, "the expected value") && c.end();
}

bool exists(TokenCursor& c, ScriptLine& line) {
  line.handles.resize(1);
  return c.handle(line.handles[0]) && c.end();
}

using ExpectParser = bool (*)(TokenCursor&, ScriptLine&);

// Several words share a parser and differ only in kind. For `dialog`, `alert` and `help` the kind
// is a first value that the parser may replace.
const struct {
  const char* word;
  ExpectKind kind;
  ExpectParser parse;
} kExpects[] = {
    {"text", ExpectKind::Text, text},
    {"tip", ExpectKind::Tip, text},
    {"enabled", ExpectKind::Enabled, controlOnly},
    {"disabled", ExpectKind::Disabled, controlOnly},
    {"visible", ExpectKind::Visible, controlOnly},
    {"hidden", ExpectKind::Hidden, controlOnly},
    {"checked", ExpectKind::Checked, controlOnly},
    {"unchecked", ExpectKind::Unchecked, controlOnly},
    {"selected", ExpectKind::Selected, selected},
    {"rows", ExpectKind::Rows, rows},
    {"row", ExpectKind::Row, row},
    {"red", ExpectKind::Red, rowColor},
    {"plain", ExpectKind::Plain, rowColor},
    {"focus", ExpectKind::Focus, controlOnly},
    {"tab", ExpectKind::Tab, tab},
    {"dialog", ExpectKind::DialogOpen, dialog},
    {"entity", ExpectKind::Entity, entity},
    {"printed", ExpectKind::Printed, printed},
    {"not", ExpectKind::NotPrinted, notPrinted},
    {"nothing", ExpectKind::NothingPrinted, nothingPrinted},
    {"alert", ExpectKind::AlertString, alert},
    {"no", ExpectKind::NoAlert, noAlert},
    {"message", ExpectKind::Message, printed},
    {"help", ExpectKind::HelpString, help},
    {"var", ExpectKind::Var, var},
    {"exists", ExpectKind::Exists, exists},
};

}  // namespace

bool parseExpect(TokenCursor& cursor, ScriptLine& line) {
  line.kind = LineKind::Expect;
  std::string word;
  for (const auto& entry : kExpects) {
    if (!cursor.peekWord(entry.word)) continue;
    cursor.word(word, entry.word);
    // Must come before entry.parse, which for some words overwrites it.
    line.expect = entry.kind;
    return entry.parse(cursor, line);
  }
  return cursor.reject(kExpectExpected);
}

}  // namespace ky::shell
