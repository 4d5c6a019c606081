#pragma once

// Reads the words of one lexed line in order, each read either succeeding or leaving the error
// that names what was read and what was wanted instead.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/shell/ScriptLexer.h"
#include "host/shell/ScriptLine.h"

namespace ky::shell {

class TokenCursor {
 public:
  explicit TokenCursor(const std::vector<Token>& tokens) : m_tokens(tokens) {}

  bool atEnd() const { return m_pos >= m_tokens.size(); }
  const Token* peek() const { return atEnd() ? nullptr : &m_tokens[m_pos]; }
  bool peekWord(const char* word) const;

  // Each takes one token; on failure it records the error and returns false.
  bool word(std::string& out, const char* expected);
  bool keyword(std::string& out, std::initializer_list<const char*> choices, const char* expected);
  bool text(std::u16string& out, const char* expected);  // a quoted string
  bool path(std::string& out, const char* expected);     // a word or a quoted string
  bool value(Value& out, const char* expected);          // a word or a quoted string
  bool integer(int& out, int minimum, const char* expected);
  bool handle(std::uint64_t& out);
  bool control(ControlRef& out);
  bool item(ItemRef& out, bool allowNone);
  bool point(double& x, double& y);
  bool stringId(int& out);  // #N
  bool end();

  // Records that the next token (or the end of the line) is not `expected`; returns false.
  bool reject(const char* expected);
  const ParseError& error() const { return m_error; }

 private:
  const std::vector<Token>& m_tokens;
  size_t m_pos = 0;
  ParseError m_error;
};

std::optional<int> parseInteger(const std::string& text);
std::optional<double> parseNumber(const std::string& text);

}  // namespace ky::shell
