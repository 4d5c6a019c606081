#pragma once

// Splits a script line into words and double-quoted strings and drops its comment.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/shell/ScriptLine.h"

namespace ky::shell {

struct Token {
  std::string text;  // a string's contents with its escapes resolved (UTF-8)
  bool quoted = false;
};

struct LexedLine {
  std::vector<Token> tokens;
  std::string source;  // the line without its comment and surrounding blanks
};

// A `#` at the start of the line or of a word starts a comment, except `#` followed by a digit,
// which is the word of a resource string (`#44`).
std::variant<LexedLine, ParseError> lexLine(std::string_view line);

}  // namespace ky::shell
