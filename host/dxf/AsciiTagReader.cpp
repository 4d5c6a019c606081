#include "host/dxf/CaretEscapes.h"
#include "host/dxf/GroupCode.h"
#include "host/dxf/TagReader.h"

#include <algorithm>
#include <cstring>

namespace ky::dxf {

namespace {

// Hands out the lines of the data one by one, without their line ending (LF or CRLF, mixed).
class LineCursor {
 public:
  explicit LineCursor(std::string_view data) : m_data(data) {}

  bool atEnd() const { return m_offset >= m_data.size(); }
  std::uint64_t nextLineNumber() const { return m_line + 1; }
  bool sawCrLf() const { return m_sawCrLf; }

  std::string_view next() {
    const char* begin = m_data.data() + m_offset;
    std::size_t rest = m_data.size() - m_offset;
    const void* newline = std::memchr(begin, '\n', rest);
    std::size_t length = newline ? static_cast<const char*>(newline) - begin : rest;
    m_offset += newline ? length + 1 : length;
    ++m_line;
    if (length > 0 && begin[length - 1] == '\r') {
      --length;
      m_sawCrLf = m_sawCrLf || newline != nullptr;
    }
    return {begin, length};
  }

 private:
  std::string_view m_data;
  std::size_t m_offset = 0;
  std::uint64_t m_line = 0;
  bool m_sawCrLf = false;
};

std::string quoted(std::string_view text) { return printableQuoted(text); }

// A group code is nearly always a few digits after the blanks that right-align it; anything
// else (a sign, trailing blanks, a damaged line) takes the general parse.
std::optional<int> parseGroupCode(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && line[at] == ' ') ++at;
  int code = 0;
  std::size_t digits = 0;
  for (; at < line.size() && digits < 5 && line[at] >= '0' && line[at] <= '9'; ++at, ++digits)
    code = code * 10 + (line[at] - '0');
  if (digits > 0 && at == line.size()) return isValidGroupCode(code) ? std::optional<int>(code) : std::nullopt;
  std::optional<std::int64_t> parsed = parseInteger(trimBlanks(line));
  if (!parsed || *parsed != static_cast<int>(*parsed) || !isValidGroupCode(static_cast<int>(*parsed)))
    return std::nullopt;
  return static_cast<int>(*parsed);
}

bool isEndOfFile(int code, std::string_view value) {
  return code == 0 && (value == "EOF" || trimBlanks(value) == "EOF");
}

}  // namespace

DxfResult<TagSource> readAsciiTags(std::string_view data) {
  if (data.starts_with("\xEF\xBB\xBF")) data.remove_prefix(3);
  TagSource source;
  source.tags.reserve(static_cast<std::size_t>(std::count(data.begin(), data.end(), '\n') / 2 + 1));
  LineCursor lines(data);
  while (!lines.atEnd()) {
    std::uint64_t codeLine = lines.nextLineNumber();
    std::string_view codeLineText = lines.next();
    std::optional<int> code = parseGroupCode(codeLineText);
    if (!code) {
      std::string_view codeText = trimBlanks(codeLineText);
      if (codeText.empty() && lines.atEnd()) break;
      return DxfError::atLine(codeLine, "bad group code " + quoted(codeText));
    }
    if (lines.atEnd())
      return DxfError::atLine(codeLine, "the file ends after group code " + std::string(trimBlanks(codeLineText)) +
                                            " without its value (truncated file)");
    std::uint64_t valueLine = lines.nextLineNumber();
    std::string_view value = lines.next();
    int groupCode = *code;
    if (isEndOfFile(groupCode, value)) {
      source.complete = true;
      break;
    }
    ValueType type = valueTypeOf(groupCode);
    if (!isValidValue(type, value))
      return DxfError::atLine(valueLine, "bad value " + quoted(value) + " for group code " + std::to_string(groupCode));
    Tag& tag = source.tags.emplace_back(Tag{groupCode, tagPosition(codeLine), std::string(value)});
    // A handle is text too: a damaged one may hold a control character.
    if (type == ValueType::String || type == ValueType::Handle) escapeRawControls(tag.value);
  }
  source.encoding = Encoding::Ascii;
  source.lineEnding = lines.sawCrLf() ? LineEnding::CrLf : LineEnding::Lf;
  return source;
}

DxfResult<TagSource> readTags(std::string_view data) {
  return isBinaryDxf(data) ? readBinaryTags(data) : readAsciiTags(data);
}

}  // namespace ky::dxf
