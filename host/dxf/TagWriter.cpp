#include "host/dxf/TagWriter.h"

#include "host/dxf/CaretEscapes.h"
#include "host/dxf/DxfError.h"
#include "host/dxf/GroupCode.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>

namespace ky::dxf {

const std::string_view kBinarySentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

namespace {

template <class T>
void appendLittleEndian(std::string& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + sizeof(T));
  out.append(bytes, sizeof(T));
}

template <class T>
bool appendInteger(std::string& out, std::string_view text) {
  std::optional<std::int64_t> value = parseInteger(text);
  if (!value || *value < std::numeric_limits<T>::min() || *value > std::numeric_limits<T>::max()) return false;
  appendLittleEndian(out, static_cast<T>(*value));
  return true;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool appendChunk(std::string& out, std::string_view hex) {
  hex = trimBlanks(hex);
  if (hex.size() % 2 != 0 || hex.size() / 2 > 255) return false;
  out += static_cast<char>(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int high = hexDigit(hex[i]);
    int low = hexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    out += static_cast<char>(high << 4 | low);
  }
  return true;
}

}  // namespace

TagLayout tagLayoutFor(Encoding encoding, LineEnding lineEnding, std::string_view version) {
  return {encoding, lineEnding, knownVersion(version) >= "AC1012"};
}

TagWriter::TagWriter(std::string& out, TextCodec codec, LineEnding lineEnding)
    : TagWriter(out, std::move(codec), TagLayout{Encoding::Ascii, lineEnding, true}) {}

TagWriter::TagWriter(std::string& out, TextCodec codec, TagLayout layout)
    : m_out(out), m_codec(std::move(codec)), m_layout(layout) {}

void TagWriter::write(int code, std::string_view value) {
  switch (m_layout.encoding) {
    case Encoding::Ascii:
      writeAscii(code, value);
      return;
    case Encoding::Binary:
      writeBinary(code, value);
      return;
  }
}

void TagWriter::write(std::span<const Tag> tags) {
  for (const Tag& tag : tags) write(tag);
}

std::string_view TagWriter::lineEnd() const {
  switch (m_layout.lineEnding) {
    case LineEnding::Lf:
      return "\n";
    case LineEnding::CrLf:
      return "\r\n";
  }
  return "\r\n";
}

void TagWriter::writeAscii(int code, std::string_view value) {
  const std::string_view end = lineEnd();
  appendCode(code);
  m_out += end;
  switch (valueTypeOf(code)) {
    case ValueType::String:
      if (m_codec.isUtf8())
        appendEscapingRawControls(m_out, value);
      else
        appendEscapingRawControls(m_out, m_codec.encode(value));
      break;
    case ValueType::Handle:
      appendEscapingRawControls(m_out, value);
      break;
    case ValueType::Double:
    case ValueType::Int16:
    case ValueType::Int32:
    case ValueType::Int64:
    case ValueType::Bool:
    case ValueType::Binary:
      m_out += value;
      break;
  }
  m_out += end;
}

// Right-aligned in three columns; the digits of the usual codes are made without a conversion.
void TagWriter::appendCode(int code) {
  if (code >= 0 && code < 1000) {
    char digits[3] = {' ', ' ', ' '};
    for (int at = 2; at >= 0; --at) {
      digits[at] = static_cast<char>('0' + code % 10);
      code /= 10;
      if (code == 0) break;
    }
    m_out.append(digits, 3);
    return;
  }
  char buffer[16];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, code);
  std::size_t width = error == std::errc() ? static_cast<std::size_t>(end - buffer) : 0;
  if (width < 3) m_out.append(3 - width, ' ');
  m_out.append(buffer, width);
}

void TagWriter::writeBinaryCode(int code) {
  if (m_layout.twoByteCodes) {
    appendLittleEndian(m_out, static_cast<std::int16_t>(code));
    return;
  }
  if (code < 255) {
    m_out += static_cast<char>(code);
    return;
  }
  m_out += '\xFF';
  appendLittleEndian(m_out, static_cast<std::int16_t>(code));
}

void TagWriter::writeBinary(int code, std::string_view value) {
  writeBinaryCode(code);
  if (!writeBinaryValue(code, value)) fail(code, value);
}

bool TagWriter::writeBinaryValue(int code, std::string_view value) {
  switch (valueTypeOf(code)) {
    case ValueType::String:
      m_out += m_codec.encode(decodeCarets(value));
      m_out += '\0';
      return true;
    case ValueType::Handle:
      m_out += trimBlanks(value);
      m_out += '\0';
      return true;
    case ValueType::Binary:
      return appendChunk(m_out, value);
    case ValueType::Double: {
      std::optional<double> number = parseDouble(value);
      if (number) appendLittleEndian(m_out, *number);
      return number.has_value();
    }
    case ValueType::Int16:
      return appendInteger<std::int16_t>(m_out, value);
    case ValueType::Int32:
      return appendInteger<std::int32_t>(m_out, value);
    case ValueType::Int64:
      return appendInteger<std::int64_t>(m_out, value);
    case ValueType::Bool:
      return appendInteger<std::uint8_t>(m_out, value);
  }
  return false;
}

void TagWriter::fail(int code, std::string_view value) {
  if (!m_problem)
    m_problem = "the value " + printableQuoted(value) + " of group code " + std::to_string(code) +
                " cannot be written in binary DXF";
}

}  // namespace ky::dxf
