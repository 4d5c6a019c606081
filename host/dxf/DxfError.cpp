/*
 * Turns errors and the file texts they quote into one-line messages. Text is read as UTF-8 and cut
 * by characters, not bytes, so a long value cannot flood a message.
 */
#include "host/dxf/DxfError.h"

#include <unicode/utf8.h>

#include <cstdio>

namespace ky::dxf {

namespace {

void appendByte(std::string& out, unsigned char byte) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\x%02X", byte);
  out += buffer;
}

}  // namespace

std::string printableQuoted(std::string_view text, std::size_t shown) {
  std::string out = "'";
  // A UTF-8 character takes at most 4 bytes, so 40 characters need no more than 160, and a huge
  // value is not scanned to its end.
  std::string_view head = text.substr(0, shown * 4);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(head.data());
  const auto length = static_cast<std::int32_t>(head.size());
  std::size_t characters = 0;
  std::int32_t i = 0;
  for (; i < length && characters < shown; ++characters) {
    std::int32_t start = i;
    UChar32 codePoint;
    U8_NEXT(bytes, i, length, codePoint);
    // U8_NEXT gives a negative value for malformed bytes and moves i past them; each is shown as
    // \xNN.
    if (codePoint < 0) {
      for (std::int32_t at = start; at < i; ++at) appendByte(out, bytes[at]);
    } else if (codePoint < 0x20 || codePoint == 0x7F) {
      appendByte(out, static_cast<unsigned char>(codePoint));
    } else {
      out.append(text.data() + start, static_cast<std::size_t>(i - start));
    }
  }
  return out + (i < length || head.size() < text.size() ? "...'" : "'");
}

std::string DxfError::text() const {
  switch (position) {
    case Position::None:
      return message;
    case Position::Line:
      return "line " + std::to_string(where) + ": " + message;
    case Position::Byte:
      return "byte " + std::to_string(where) + ": " + message;
  }
  return message;
}

}  // namespace ky::dxf
