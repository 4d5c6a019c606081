/*
 * Turns groups into DXF text or bytes, appended to a string the caller owns and must keep alive.
 * Each group goes by the layout's encoding to an ASCII or a binary path, and the type of its group
 * code decides how the value is converted and checked. A value that is refused does not stop the
 * writing: the first one is kept as the problem, so the output is usable only if problem() is
 * still empty at the end.
 */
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

// The length is given because the sentinel ends in a NUL, which a view made from the bare literal
// would stop at.
const std::string_view kBinarySentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

namespace {

template <class T>
void appendLittleEndian(std::string& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + sizeof(T));
  out.append(bytes, sizeof(T));
}

// Refuses a number outside T instead of letting the cast wrap it: "40000" fails as an int16, whose
// highest value is 32767.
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

// A chunk is one length byte and then the bytes, hence the limit of 255: "0AFF" becomes 02 0A FF.
// On a bad digit, the length and the bytes before it are already in the output.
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

// The group code right-aligned in three columns, at `to`; the digits of the usual codes are made
// without a conversion. Returns the characters written, at most 11.
std::size_t formatCode(char* to, int code) {
  if (code >= 0 && code < 1000) {
    to[0] = to[1] = ' ';
    // Digits are filled in from the right over the blanks: 10 gives " 10", and 0 still gives "  0"
    // because the loop runs once before its test.
    int at = 2;
    do {
      to[at--] = static_cast<char>('0' + code % 10);
      code /= 10;
    } while (code > 0);
    return 3;
  }
  char digits[16];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, code);
  std::size_t width = error == std::errc() ? static_cast<std::size_t>(end - digits) : 0;
  std::size_t pad = width < 3 ? 3 - width : 0;
  std::memset(to, ' ', pad);
  std::memcpy(to + pad, digits, width);
  return pad + width;
}

}  // namespace

TagLayout tagLayoutFor(Encoding encoding, LineEnding lineEnding, std::string_view version) {
  // Release names compare in order as text. A version that names no release is empty, which sorts
  // before "AC1012" and so gets one-byte codes, as R12 does.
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

// A group goes out in one piece when it is short and needs no escape, since a file is millions
// of them.
void TagWriter::writeAscii(int code, std::string_view value) {
  const ValueType type = valueTypeOf(code);
  // "inf" and "nan", as numbers are formatted, are the only spellings of a double with an n (the
  // reader refuses any other): no reader takes them back, so a save that wrote one would replace
  // the drawing with a file that cannot be opened.
  if (type == ValueType::Double && value.find('n') != std::string_view::npos)
    fail(code, value, "is not a finite number");
  // Declared out here because value becomes a view of it and is read until the end of the method.
  std::string encoded;
  if (type == ValueType::String && !m_codec.isUtf8()) value = encoded = m_codec.encode(value);
  // Looks at the encoded bytes, since those are what goes into the file.
  const bool escape = (type == ValueType::String || type == ValueType::Handle) && hasRawControls(value);
  const std::string_view end = lineEnd();
  char line[256];
  std::size_t length = formatCode(line, code);
  std::memcpy(line + length, end.data(), end.size());
  length += end.size();
  // The code, the value and both line ends must fit the buffer: with a three-column code and CRLF,
  // a value of up to 249 bytes still goes out in one piece.
  if (escape || length + value.size() + end.size() > sizeof line) {
    m_out.append(line, length);
    if (escape)
      appendEscapingRawControls(m_out, value);
    else
      m_out += value;
    m_out += end;
    return;
  }
  std::memcpy(line + length, value.data(), value.size());
  length += value.size();
  std::memcpy(line + length, end.data(), end.size());
  m_out.append(line, length + end.size());
}

void TagWriter::writeBinaryCode(int code) {
  if (m_layout.twoByteCodes) {
    appendLittleEndian(m_out, static_cast<std::int16_t>(code));
    return;
  }
  // A code from 255 on takes the byte FF and then two bytes, so 1071 becomes FF 2F 04. 255 itself
  // needs this form, as its single byte would be taken for the mark.
  if (code < 255) {
    m_out += static_cast<char>(code);
    return;
  }
  m_out += '\xFF';
  appendLittleEndian(m_out, static_cast<std::int16_t>(code));
}

void TagWriter::writeBinary(int code, std::string_view value) {
  writeBinaryCode(code);
  // The code is already out when the value is refused, which leaves an incomplete group behind.
  if (!writeBinaryValue(code, value)) fail(code, value, "cannot be written in binary DXF");
}

bool TagWriter::writeBinaryValue(int code, std::string_view value) {
  switch (valueTypeOf(code)) {
    case ValueType::String:
      // Values hold control characters as caret escapes, as an ASCII file does; binary text holds
      // the characters themselves and ends at a NUL.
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
  // Reached only by a type that is none of the cases above, which is then reported like a value
  // that does not fit.
  return false;
}

void TagWriter::fail(int code, std::string_view value, std::string_view why) {
  // Later failures are dropped, so that the message names the first value at fault.
  if (!m_problem)
    m_problem =
        "the value " + printableQuoted(value) + " of group code " + std::to_string(code) + " " + std::string(why);
}

}  // namespace ky::dxf
