/*
 * Implements the typed reads that the line parsers chain with &&. A read looks at the token at
 * m_pos, and only when it fits does it write the result and move on by one; otherwise reject()
 * records what stood there and what was wanted, and the position stays. Numbers go through
 * std::from_chars, which must use up the whole word, so 12x is refused rather than read as 12.
 */
#include "host/shell/TokenCursor.h"

#include <charconv>
#include <cmath>

#include "host/shell/ScriptText.h"

namespace ky::shell {

namespace {

template <class Number>
std::optional<Number> parseWhole(const std::string& text) {
  Number value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars takes no leading blank or plus sign; a value too large for Number comes back as an
  // error code and is refused too.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// A count, an index or a time may be written as any number with a whole value: 1, 1.0 or 1e0.
std::optional<int> wholeNumber(const std::string& text) {
  if (auto integer = parseWhole<int>(text)) return integer;
  std::optional<double> number = parseWhole<double>(text);
  // 1e0 fails as an int, since reading stops at the e, then passes here as 1.0; 1.5 fails the
  // trunc test. The limit of 1e9 keeps the cast within int and refuses infinity, and NaN drops out
  // because it is not equal to itself.
  bool whole = number && *number == std::trunc(*number) && std::fabs(*number) <= 1e9;
  return whole ? std::optional<int>(static_cast<int>(*number)) : std::nullopt;
}

}  // namespace

// Stricter than wholeNumber: 1.0 is refused, and so control() and stringId() take ids only in
// plain digits.
std::optional<int> parseInteger(const std::string& text) { return parseWhole<int>(text); }

// `nan` and `inf` are refused: every value would count as within 1e-6 of NaN.
std::optional<double> parseNumber(const std::string& text) {
  std::optional<double> number = parseWhole<double>(text);
  if (number && !std::isfinite(*number)) return std::nullopt;
  return number;
}

bool TokenCursor::peekWord(const char* word) const {
  const Token* token = peek();
  return token && !token->quoted && token->text == word;
}

bool TokenCursor::reject(const char* expected) {
  if (atEnd()) {
    m_error = {"the end of the line", expected};
  } else {
    const Token& token = m_tokens[m_pos];
    // A quoted token is shown as its literal, so the message tells "12" from 12.
    m_error = {"'" + (token.quoted ? literal(*fromUtf8(token.text)) : token.text) + "'", expected};
  }
  return false;
}

bool TokenCursor::word(std::string& out, const char* expected) {
  const Token* token = peek();
  if (!token || token->quoted) return reject(expected);
  out = token->text;
  ++m_pos;
  return true;
}

bool TokenCursor::keyword(std::string& out, std::initializer_list<const char*> choices, const char* expected) {
  for (const char* choice : choices) {
    // out ends up as one of the choices, so callers can test for all but the last and take that
    // one as given.
    if (peekWord(choice)) return word(out, expected);
  }
  return reject(expected);
}

bool TokenCursor::text(std::u16string& out, const char* expected) {
  const Token* token = peek();
  if (!token || !token->quoted) return reject(expected);
  out = *fromUtf8(token->text);
  ++m_pos;
  return true;
}

bool TokenCursor::path(std::string& out, const char* expected) {
  if (atEnd()) return reject(expected);
  out = m_tokens[m_pos++].text;
  return true;
}

bool TokenCursor::value(Value& out, const char* expected) {
  if (atEnd()) return reject(expected);
  const Token& token = m_tokens[m_pos];
  auto converted = fromUtf8(token.text);
  if (!converted) return reject("a value of well-formed UTF-8");
  // The quoted flag is kept, so that "1" and 1 can still be told apart after parsing.
  out = {*converted, token.quoted};
  ++m_pos;
  return true;
}

bool TokenCursor::integer(int& out, int minimum, const char* expected) {
  const Token* token = peek();
  std::optional<int> parsed = token && !token->quoted ? wholeNumber(token->text) : std::nullopt;
  if (!parsed || *parsed < minimum) return reject(expected);
  out = *parsed;
  ++m_pos;
  return true;
}

bool TokenCursor::handle(std::uint64_t& out) {
  const char* expected = "a hexadecimal handle such as 1F";
  const Token* token = peek();
  // 16 hexadecimal digits fill 64 bits; longer words are refused even when the extra digits are
  // zeros. 1F gives 31, while 0 and 0x1F are refused, the latter because reading stops at the x.
  if (!token || token->quoted || token->text.size() > 16) return reject(expected);
  std::uint64_t value = 0;
  const char* end = token->text.data() + token->text.size();
  auto [ptr, ec] = std::from_chars(token->text.data(), end, value, 16);
  if (ec != std::errc() || ptr != end || value == 0) return reject(expected);
  out = value;
  ++m_pos;
  return true;
}

bool TokenCursor::control(ControlRef& out) {
  const char* expected = "a control id: a number, or att:ID, text:ID, prop:ID or color:ID";
  const Token* token = peek();
  if (!token || token->quoted) return reject(expected);
  static const struct {
    const char* prefix;
    Page page;
  } kPages[] = {
      {"att:", Page::Attribute}, {"text:", Page::TextOptions}, {"prop:", Page::Properties}, {"color:", Page::Color}};
  // att:12 becomes page Attribute and id 12, a bare 12 stays on page Main, and att: alone fails
  // because no digits are left.
  std::string digits = token->text;
  Page page = Page::Main;
  for (const auto& entry : kPages) {
    if (digits.starts_with(entry.prefix)) {
      page = entry.page;
      digits.erase(0, std::string(entry.prefix).size());
      break;
    }
  }
  std::optional<int> id = parseInteger(digits);
  if (!id) return reject(expected);
  out = {page, *id};
  ++m_pos;
  return true;
}

bool TokenCursor::item(ItemRef& out, bool allowNone) {
  const char* expected = allowNone ? "an index, a quoted entry text or none" : "an index or a quoted entry text";
  const Token* token = peek();
  if (!token) return reject(expected);
  // Quoted tokens are tested first, so "none" or "2" in quotes is the text of an entry. Text and
  // none carry index -1, which an index read here cannot have.
  if (token->quoted) {
    out = {ItemKind::Text, -1, *fromUtf8(token->text)};
  } else if (allowNone && token->text == "none") {
    out = {ItemKind::None, -1, {}};
  } else if (auto index = wholeNumber(token->text); index && *index >= 0) {
    out = {ItemKind::Index, *index, {}};
  } else {
    return reject(expected);
  }
  ++m_pos;
  return true;
}

bool TokenCursor::point(double& x, double& y) {
  const char* expected = "a point X,Y";
  const Token* token = peek();
  size_t comma = token && !token->quoted ? token->text.find(',') : std::string::npos;
  // npos stands alike for a missing token, a quoted one and a word without a comma.
  if (comma == std::string::npos) return reject(expected);
  auto first = parseNumber(token->text.substr(0, comma));
  // Everything after the first comma has to be one number, so 1,2,3 is refused. x and y are
  // written only when both halves are good.
  auto second = parseNumber(token->text.substr(comma + 1));
  if (!first || !second) return reject(expected);
  x = *first;
  y = *second;
  ++m_pos;
  return true;
}

bool TokenCursor::stringId(int& out) {
  const char* expected = "a resource string #N";
  const Token* token = peek();
  if (!token || token->quoted || !token->text.starts_with('#')) return reject(expected);
  auto id = parseInteger(token->text.substr(1));
  if (!id || *id < 0) return reject(expected);
  out = *id;
  ++m_pos;
  return true;
}

bool TokenCursor::end() { return atEnd() || reject("the end of the line"); }

}  // namespace ky::shell
