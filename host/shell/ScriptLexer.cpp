/*
 * Walks a line once from left to right, cutting it into words and quoted strings until the end or
 * a comment. Each token is read from the position where the last one stopped, so the readers must
 * leave that position just past what they took. A failed string stores its error and ends the
 * walk, and the tokens read so far are dropped.
 */
#include "host/shell/ScriptLexer.h"

#include "host/shell/ScriptText.h"

namespace ky::shell {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

class Lexer {
 public:
  explicit Lexer(std::string_view line) : m_line(line) {}

  std::variant<LexedLine, ParseError> run() {
    LexedLine result;
    size_t end = 0;
    for (skipBlanks(); m_pos < m_line.size(); skipBlanks()) {
      if (startsComment()) break;
      Token token;
      if (m_line[m_pos] == '"') {
        if (!readString(token)) return m_error;
      } else {
        readWord(token);
      }
      result.tokens.push_back(std::move(token));
      end = m_pos;
    }
    size_t begin = m_line.find_first_not_of(" \t\r");
    // `end` is the position after the last token, so `  edit 1A  # note` gives `edit 1A`, with
    // quotes and escapes left as typed. A line with only a comment has `end` 0 and keeps an empty
    // source.
    if (begin != std::string_view::npos && begin < end) result.source = std::string(m_line.substr(begin, end - begin));
    return result;
  }

 private:
  void skipBlanks() {
    while (m_pos < m_line.size() && isBlank(m_line[m_pos])) ++m_pos;
  }

  // Asked only where a token may begin, so the # in `a#b` stays in the word. `expect #44` keeps
  // #44 as a word, but a line that begins with #44 is a comment.
  bool startsComment() const {
    if (m_line[m_pos] != '#') return false;
    bool atLineStart = m_line.find_first_not_of(" \t\r") == m_pos;
    return atLineStart || m_pos + 1 >= m_line.size() || !isDigit(m_line[m_pos + 1]);
  }

  void readWord(Token& token) {
    size_t begin = m_pos;
    while (m_pos < m_line.size() && !isBlank(m_line[m_pos]) && m_line[m_pos] != '"') ++m_pos;
    token.text = std::string(m_line.substr(begin, m_pos - begin));
  }

  bool readString(Token& token) {
    size_t begin = m_pos++;
    token.quoted = true;
    while (m_pos < m_line.size() && m_line[m_pos] != '"') {
      char c = m_line[m_pos++];
      if (c != '\\') {
        token.text += c;
        continue;
      }
      // A backslash as the last character has nothing to escape; leaving the loop here reports the
      // string as unclosed.
      if (m_pos >= m_line.size()) break;
      char escaped = m_line[m_pos++];
      if (escaped == 'n') {
        token.text += '\n';
      } else if (escaped == '"' || escaped == '\\') {
        token.text += escaped;
      } else {
        return fail(std::string("\\") + escaped, "one of the escapes \\\" \\\\ \\n");
      }
    }
    if (m_pos >= m_line.size()) return fail(std::string(m_line.substr(begin)), "a closing \"");
    ++m_pos;
    // Only the success of the conversion matters here; bare words do not get this check.
    if (!fromUtf8(token.text))
      return fail(std::string(m_line.substr(begin, m_pos - begin)), "a string of well-formed UTF-8");
    return true;
  }

  bool fail(const std::string& read, std::string expected) {
    m_error = ParseError{"'" + read + "'", std::move(expected)};
    return false;
  }

  std::string_view m_line;
  size_t m_pos = 0;
  ParseError m_error;
};

}  // namespace

std::variant<LexedLine, ParseError> lexLine(std::string_view line) { return Lexer(line).run(); }

}  // namespace ky::shell
