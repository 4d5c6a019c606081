/*
 * Turns one line of script text into a ScriptLine or a ParseError. parseLine lexes the text, then
 * parseTokens matches the first word against kLines and hands a TokenCursor, already past that
 * word, to the parser for it. The parsers here set the line's kind, fill in the fields that kind
 * uses and insist on reaching the end of the line, so left-over words are refused. A failed read
 * leaves its error in the cursor, and parseTokens copies it out.
 */
#include "host/shell/ScriptParser.h"

#include <algorithm>
#include <string>

#include "host/shell/LineGrammar.h"
#include "host/shell/ScriptLexer.h"

namespace ky::shell {
namespace {

// Kept by hand in step with kLines: a word added there must be added here too, or the error leaves
// it out.
const char* const kLineExpected =
    "a line: a command name, or command, edit, module, open, save, sample, select, pick, escape, "
    "set, fault, click, type, key, choose, check, focus, tab, wait, answer, mtext, expect, dump, render, "
    "help or quit";

// A leading digit is refused, so 2X is no command name, while X2 and -X are.
bool isCommandName(const std::string& word) {
  auto allowed = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-' || c == '\'';
  };
  return !word.empty() && !(word[0] >= '0' && word[0] <= '9') && std::all_of(word.begin(), word.end(), allowed);
}

bool parseCommand(TokenCursor& c, ScriptLine& line) {
  line.kind = LineKind::Command;
  const Token* token = c.peek();
  // word() would take an unquoted token with any characters in it, so the name is checked before
  // it is read, and the error still names this token.
  if (!token || token->quoted || !isCommandName(token->text)) return c.reject("a command name");
  return c.word(line.word, "a command name") && c.end();
}

bool parseEdit(TokenCursor& c, ScriptLine& line) {
  line.kind = LineKind::Edit;
  line.handles.resize(1);
  return c.handle(line.handles[0]) && c.end();
}

bool parseModule(TokenCursor& c, ScriptLine& line) {
  std::string action;
  if (!c.keyword(action, {"load", "unload"}, "load or unload")) return false;
  line.kind = action == "load" ? LineKind::ModuleLoad : LineKind::ModuleUnload;
  // The path is optional after load, and leaving it out keeps line.word as it was; after unload a
  // path is left for end() to refuse.
  if (line.kind == LineKind::ModuleLoad && !c.atEnd() && !c.path(line.word, "a module path")) return false;
  return c.end();
}

bool parseOpen(TokenCursor& c, ScriptLine& line) {
  line.kind = LineKind::Open;
  return c.path(line.word, "a drawing file") && c.end();
}

bool parseSave(TokenCursor& c, ScriptLine& line) {
  line.kind = LineKind::Save;
  if (!c.path(line.word, "a drawing file")) return false;
  std::string encoding;
  // Without an encoding, saveAs keeps the value a new ScriptLine starts with.
  if (c.atEnd()) return true;
  if (!c.keyword(encoding, {"ascii", "binary"}, "ascii or binary (the encoding to save in), or the end of the line"))
    return false;
  line.saveAs = encoding == "ascii" ? SaveAs::Ascii : SaveAs::Binary;
  return c.end();
}

bool parseSample(TokenCursor& c, ScriptLine& line) {
  line.kind = LineKind::Sample;
  return c.end();
}

bool parseSelect(TokenCursor& c, ScriptLine& line) {
  if (c.peekWord("none")) {
    std::string none;
    line.kind = LineKind::SelectNone;
    return c.word(none, "none") && c.end();
  }
  line.kind = LineKind::Select;
  // The body runs before the end is tested, so select with nothing after it is refused by handle()
  // instead of passing as an empty set.
  do {
    line.handles.emplace_back();
    if (!c.handle(line.handles.back())) return false;
  } while (!c.atEnd());
  return true;
}

bool parseSet(TokenCursor& c, ScriptLine& line) {
  line.kind = LineKind::Set;
  return c.word(line.word, "a system variable name") && c.value(line.value, "a value") && c.end();
}

bool parseFault(TokenCursor& c, ScriptLine& line) {
  line.kind = LineKind::Fault;
  line.handles.resize(1);
  // fault open 1F 3 after 2 gives word open, handle 0x1F, number 3 and callsToPass 2. A status
  // below 1 is refused; the name of the call is not checked here.
  if (!c.word(line.word, "a host call such as open, close or name") || !c.handle(line.handles[0]) ||
      !c.integer(line.number, 1, "a status number"))
    return false;
  if (c.atEnd()) return true;
  std::string after;
  return c.keyword(after, {"after"}, "after N (the calls that succeed first), or the end of the line") &&
         c.integer(line.callsToPass, 0, "a number of calls that succeed first") && c.end();
}

bool parseDump(TokenCursor& c, ScriptLine& line) {
  std::string what;
  line.kind = LineKind::Dump;
  if (!c.keyword(what, {"dialog", "drawing", "records"}, "dialog, drawing or records")) return false;
  line.dump = what == "dialog" ? DumpKind::Dialog : what == "drawing" ? DumpKind::Drawing : DumpKind::Records;
  return c.end();
}

bool parseHelp(TokenCursor& c, ScriptLine& line) {
  line.kind = LineKind::Help;
  return c.end();
}

bool parseQuit(TokenCursor& c, ScriptLine& line) {
  line.kind = LineKind::Quit;
  return c.end();
}

bool parseRender(TokenCursor& c, ScriptLine& line) {
  std::string what;
  line.kind = LineKind::Render;
  if (!c.keyword(what, {"drawing", "dialog"}, "drawing or dialog")) return false;
  line.picture = what == "drawing" ? PictureKind::Drawing : PictureKind::Dialog;
  return c.path(line.word, "a picture file (.svg or .png)") && c.end();
}

using LineParser = bool (*)(TokenCursor&, ScriptLine&);

const struct {
  const char* word;
  LineParser parse;
} kLines[] = {
    {"command", parseCommand}, {"edit", parseEdit},     {"module", parseModule}, {"open", parseOpen},
    {"save", parseSave},       {"sample", parseSample}, {"select", parseSelect}, {"pick", parsePick},
    {"escape", parseEscape},   {"set", parseSet},       {"fault", parseFault},   {"click", parseClick},
    {"type", parseType},       {"key", parseKey},       {"choose", parseChoose}, {"check", parseCheck},
    {"focus", parseFocus},     {"tab", parseTab},       {"wait", parseWait},     {"answer", parseAnswer},
    {"mtext", parseMText},     {"expect", parseExpect}, {"dump", parseDump},     {"render", parseRender},
    {"help", parseHelp},       {"quit", parseQuit},
};

bool parseTokens(const std::vector<Token>& tokens, ScriptLine& line, ParseError& error) {
  TokenCursor cursor(tokens);
  std::string first;
  for (const auto& entry : kLines) {
    // The match is exact in case and skips quoted words. Once it succeeds the line belongs to that
    // entry and a later error is final, so a command named like an entry, such as open, has to be
    // written command open.
    if (!cursor.peekWord(entry.word)) continue;
    cursor.word(first, entry.word);
    if (entry.parse(cursor, line)) return true;
    error = cursor.error();
    return false;
  }
  // Nothing has been consumed at this point, so parseCommand reads the word itself. A bare command
  // name with more words after it is refused.
  if (tokens.size() == 1 && !tokens[0].quoted && isCommandName(tokens[0].text)) return parseCommand(cursor, line);
  cursor.reject(kLineExpected);
  error = cursor.error();
  return false;
}

}  // namespace

std::variant<ScriptLine, ParseError> parseLine(std::string_view text) {
  auto lexed = lexLine(text);
  if (auto* error = std::get_if<ParseError>(&lexed)) return *error;
  // The cursor refers to these tokens without copying them, so lexed has to live until parseTokens
  // returns.
  const LexedLine& lexedLine = std::get<LexedLine>(lexed);
  ScriptLine line;
  line.source = lexedLine.source;
  if (lexedLine.tokens.empty()) return line;
  ParseError error;
  if (!parseTokens(lexedLine.tokens, line, error)) return error;
  return line;
}

}  // namespace ky::shell
