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

}  // namespace

DxfResult<TagSource> readAsciiTags(std::string_view data) {
  if (data.starts_with("\xEF\xBB\xBF")) data.remove_prefix(3);
  TagSource source;
  source.tags.reserve(static_cast<std::size_t>(std::count(data.begin(), data.end(), '\n') / 2 + 1));
  LineCursor lines(data);
  while (!lines.atEnd()) {
    std::uint64_t codeLine = lines.nextLineNumber();
    std::string_view codeText = trimBlanks(lines.next());
    if (codeText.empty() && lines.atEnd()) break;
    std::optional<std::int64_t> code = parseInteger(codeText);
    if (!code || !isValidGroupCode(static_cast<int>(*code)) || *code != static_cast<int>(*code))
      return DxfError::atLine(codeLine, "bad group code " + quoted(codeText));
    if (lines.atEnd())
      return DxfError::atLine(
          codeLine, "the file ends after group code " + std::string(codeText) + " without its value (truncated file)");
    std::uint64_t valueLine = lines.nextLineNumber();
    std::string_view value = lines.next();
    int groupCode = static_cast<int>(*code);
    if (groupCode == 0 && trimBlanks(value) == "EOF") {
      source.complete = true;
      break;
    }
    if (!isValidValue(groupCode, value))
      return DxfError::atLine(valueLine, "bad value " + quoted(value) + " for group code " + std::to_string(groupCode));
    source.tags.push_back(Tag{groupCode, tagPosition(codeLine), std::string(value)});
  }
  source.encoding = Encoding::Ascii;
  source.lineEnding = lines.sawCrLf() ? LineEnding::CrLf : LineEnding::Lf;
  return source;
}

DxfResult<TagSource> readTags(std::string_view data) {
  return isBinaryDxf(data) ? readBinaryTags(data) : readAsciiTags(data);
}

}  // namespace ky::dxf
