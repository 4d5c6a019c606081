#include "host/dxf/TagWriter.h"

#include "host/dxf/GroupCode.h"

#include <charconv>

namespace ky::dxf {

TagWriter::TagWriter(std::string& out, TextCodec codec, LineEnding lineEnding)
    : m_out(out), m_codec(std::move(codec)), m_lineEnding(lineEnding) {}

void TagWriter::endLine() {
  switch (m_lineEnding) {
    case LineEnding::Lf:
      m_out += '\n';
      return;
    case LineEnding::CrLf:
      m_out += "\r\n";
      return;
  }
}

void TagWriter::write(int code, std::string_view value) {
  char buffer[16];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, code);
  std::size_t width = error == std::errc() ? static_cast<std::size_t>(end - buffer) : 0;
  if (width < 3) m_out.append(3 - width, ' ');
  m_out.append(buffer, width);
  endLine();
  if (valueTypeOf(code) == ValueType::String)
    m_out += m_codec.encode(value);
  else
    m_out += value;
  endLine();
}

void TagWriter::write(std::span<const Tag> tags) {
  for (const Tag& tag : tags) write(tag);
}

}  // namespace ky::dxf
