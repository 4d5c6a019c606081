#include "host/dxf/GroupCode.h"
#include "host/dxf/TagReader.h"

#include <bit>
#include <cstring>

namespace ky::dxf {

namespace {

// The length is given because the last of the 22 characters is a NUL, where a view made from the
// bare literal would stop.
constexpr std::string_view kSentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

// Reads little-endian values with a bounds check before every access.
class ByteCursor {
 public:
  explicit ByteCursor(std::string_view data) : m_data(data), m_offset(kSentinel.size()) {}

  std::size_t offset() const { return m_offset; }
  bool atEnd() const { return m_offset >= m_data.size(); }
  // The subtraction is unsigned, so the answer holds only while m_offset has not passed the end.
  bool has(std::size_t count) const { return m_data.size() - m_offset >= count; }

  template <class T>
  bool read(T& value) {
    if (!has(sizeof(T))) return false;
    // Copied rather than read through a cast pointer, since a value may start at an unaligned
    // offset.
    std::memcpy(&value, m_data.data() + m_offset, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) value = byteSwapped(value);
    m_offset += sizeof(T);
    return true;
  }

  bool readString(std::string& text) {
    const void* end = std::memchr(m_data.data() + m_offset, '\0', m_data.size() - m_offset);
    if (!end) return false;
    std::size_t length = static_cast<const char*>(end) - (m_data.data() + m_offset);
    text.assign(m_data.data() + m_offset, length);
    m_offset += length + 1;
    return true;
  }

  // A length byte, then that many bytes, each giving two hex digits: 02 1F A0 becomes "1FA0". A
  // length of zero gives an empty text.
  bool readChunk(std::string& hex) {
    std::uint8_t length = 0;
    if (!read(length) || !has(length)) return false;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    hex.clear();
    for (std::size_t i = 0; i < length; ++i) {
      auto byte = static_cast<unsigned char>(m_data[m_offset + i]);
      hex += kDigits[byte >> 4];
      hex += kDigits[byte & 15];
    }
    m_offset += length;
    return true;
  }

 private:
  template <class T>
  static T byteSwapped(T value) {
    T swapped;
    auto* from = reinterpret_cast<unsigned char*>(&value);
    auto* to = reinterpret_cast<unsigned char*>(&swapped);
    for (std::size_t i = 0; i < sizeof(T); ++i) to[i] = from[sizeof(T) - 1 - i];
    return swapped;
  }

  std::string_view m_data;
  std::size_t m_offset;
};

bool readValue(ByteCursor& bytes, ValueType type, std::string& text) {
  switch (type) {
    case ValueType::String:
    case ValueType::Handle:
      return bytes.readString(text);
    case ValueType::Binary:
      return bytes.readChunk(text);
    case ValueType::Double: {
      double value = 0;
      if (!bytes.read(value)) return false;
      text = formatDouble(value);
      return true;
    }
    case ValueType::Int16: {
      std::int16_t value = 0;
      // The comma yields true once the text is set; a short read leaves the text as it was.
      return bytes.read(value) && (text = std::to_string(value), true);
    }
    case ValueType::Int32: {
      std::int32_t value = 0;
      return bytes.read(value) && (text = std::to_string(value), true);
    }
    case ValueType::Int64: {
      std::int64_t value = 0;
      return bytes.read(value) && (text = std::to_string(value), true);
    }
    case ValueType::Bool: {
      std::uint8_t value = 0;
      return bytes.read(value) && (text = std::to_string(value), true);
    }
  }
  return false;
}

// Files of old releases give a group code one byte (255 announcing a two-byte code); newer
// ones give every code two bytes. The first group, 0/SECTION, tells which.
// The first group tells: a two-byte code's high byte is at most 4 (no code passes 1071), while a
// one-byte code is followed by its value (the text of 0/SECTION) or is the escape 255 of a long
// code (999 for a leading comment).
bool hasTwoByteCodes(std::string_view data) {
  if (data.size() <= kSentinel.size() + 1) return false;
  auto first = static_cast<unsigned char>(data[kSentinel.size()]);
  auto second = static_cast<unsigned char>(data[kSentinel.size() + 1]);
  return first != 255 && second <= 4;
}

bool readCode(ByteCursor& bytes, bool twoByteCodes, int& code) {
  if (twoByteCodes) {
    std::int16_t wide = 0;
    return bytes.read(wide) && (code = wide, true);
  }
  std::uint8_t narrow = 0;
  if (!bytes.read(narrow)) return false;
  if (narrow != 255) return code = narrow, true;
  // The bytes FF E8 03 give code 1000.
  std::int16_t wide = 0;
  return bytes.read(wide) && (code = wide, true);
}

}  // namespace

bool isBinaryDxf(std::string_view data) { return data.starts_with(kSentinel); }

DxfResult<TagSource> readBinaryTags(std::string_view data) {
  TagSource source;
  source.encoding = Encoding::Binary;
  source.lineEnding = LineEnding::CrLf;
  const bool twoByteCodes = hasTwoByteCodes(data);
  ByteCursor bytes(data);
  while (!bytes.atEnd()) {
    std::size_t where = bytes.offset();
    int code = 0;
    if (!readCode(bytes, twoByteCodes, code))
      return DxfError::atByte(where, "the file ends inside a group code (truncated file)");
    if (!isValidGroupCode(code)) return DxfError::atByte(where, "bad group code " + std::to_string(code));
    std::string value;
    if (!readValue(bytes, valueTypeOf(code), value))
      return DxfError::atByte(
          where, "the file ends inside the value of group code " + std::to_string(code) + " (truncated file)");
    if (value.size() > TagValue::kLongest)
      return DxfError::atByte(where, "a value of more than 4 GiB for group code " + std::to_string(code));
    Tag tag{code, value};
    // A number the ASCII form refuses (not a number, infinite) is refused here too, or the drawing
    // could not be read back once saved.
    if (!isValidValue(code, tag.value))
      return DxfError::atByte(where,
                              "bad value " + printableQuoted(tag.value) + " for group code " + std::to_string(code));
    if (code == 0 && tag.value == "EOF") {
      source.complete = true;
      break;
    }
    source.handles.note(source.tags.size(), code, valueTypeOf(code), tag.value);
    source.tags.push_back(std::move(tag));
    source.offsets.push_back(where);
  }
  return source;
}

}  // namespace ky::dxf
