// The grammar of the lines that answer what waits for a person: picks, dialog input, message
// box answers and the multi-line editor's outcome.

#include "host/shell/LineGrammar.h"

namespace ky::shell {

// The peeks only choose the form; the chosen branch then reads the word itself into a throwaway
// string. Anything other than at or nothing is taken as a handle.
bool parsePick(TokenCursor& c, ScriptLine& line) {
  std::string word;
  if (c.peekWord("at")) {
    line.kind = LineKind::PickAt;
    // The && chain reads the tokens from left to right and stops at the first failure; the closing
    // end() turns down anything left over. The other parsers here work the same way.
    return c.word(word, "at") && c.point(line.x, line.y) && c.end();
  }
  if (c.peekWord("nothing")) {
    line.kind = LineKind::PickNothing;
    return c.word(word, "nothing") && c.end();
  }
  line.kind = LineKind::Pick;
  // Makes the element that handle() writes into; a fresh line has no handles.
  line.handles.resize(1);
  return c.handle(line.handles[0]) && c.end();
}

bool parseEscape(TokenCursor& c, ScriptLine& line) {
  line.kind = LineKind::Escape;
  return c.end();
}

bool parseClick(TokenCursor& c, ScriptLine& line) {
  line.kind = LineKind::Click;
  return c.control(line.control) && c.end();
}

bool parseType(TokenCursor& c, ScriptLine& line) {
  line.kind = LineKind::Type;
  return c.control(line.control) && c.text(line.text, "the quoted text to type") && c.end();
}

bool parseKey(TokenCursor& c, ScriptLine& line) {
  line.kind = LineKind::Key;
  // Marks that no control was named, since a ControlRef starts with id 0. "key ENTER" keeps -1,
  // while "key TAB 1031" replaces it.
  line.control.id = -1;
  if (!c.keyword(line.word, {"ENTER", "ESC", "TAB", "CTRL+ENTER", "BACKSPACE", "DELETE", "CTRL+A", "F1"},
                 "a key: ENTER, ESC, TAB, CTRL+ENTER, BACKSPACE, DELETE, CTRL+A or F1"))
    return false;
  return (c.atEnd() || c.control(line.control)) && c.end();
}

bool parseChoose(TokenCursor& c, ScriptLine& line) {
  line.kind = LineKind::Choose;
  return c.control(line.control) && c.item(line.item, false) && c.end();
}

bool parseCheck(TokenCursor& c, ScriptLine& line) {
  line.kind = LineKind::Check;
  return c.control(line.control) && c.end();
}

bool parseFocus(TokenCursor& c, ScriptLine& line) {
  line.kind = LineKind::Focus;
  return c.control(line.control) && c.end();
}

bool parseTab(TokenCursor& c, ScriptLine& line) {
  line.kind = LineKind::Tab;
  // The index shares the number field with the milliseconds of a wait line, so only the kind tells
  // them apart.
  return c.integer(line.number, 0, "a tab index from 0") && c.end();
}

bool parseWait(TokenCursor& c, ScriptLine& line) {
  line.kind = LineKind::Wait;
  return c.integer(line.number, 0, "a time in milliseconds") && c.end();
}

bool parseAnswer(TokenCursor& c, ScriptLine& line) {
  line.kind = LineKind::Answer;
  return c.keyword(line.word, {"yes", "no", "cancel", "ok"}, "yes, no, cancel or ok") && c.end();
}

bool parseMText(TokenCursor& c, ScriptLine& line) {
  std::string word;
  if (c.peekWord("cancel")) {
    line.kind = LineKind::MTextCancel;
    return c.word(word, "cancel") && c.end();
  }
  // Whatever is not cancel ends up here, which is why the expected text names both forms.
  line.kind = LineKind::MText;
  return c.text(line.text, "the quoted contents, or cancel") && c.end();
}

}  // namespace ky::shell
