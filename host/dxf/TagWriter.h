#pragma once

#include "host/dxf/Tag.h"
#include "host/dxf/TagReader.h"
#include "host/dxf/TextCodec.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ky::dxf {

// How a file lays out its groups: ASCII lines with their ending, or binary values, whose group
// codes take one byte in files before R13 and two from R13 on.
struct TagLayout {
  Encoding encoding = Encoding::Ascii;
  LineEnding lineEnding = LineEnding::CrLf;
  bool twoByteCodes = true;
};

// The layout a file of this version is written in when it is written in `encoding`.
TagLayout tagLayoutFor(Encoding encoding, LineEnding lineEnding, std::string_view version);

// The sentinel a binary file opens with.
extern const std::string_view kBinarySentinel;

// Writes groups as DXF. ASCII: the group code right-aligned in three columns, then the value,
// text values in the file's encoding and never with a raw control character. Binary: each value
// in its type; a value that does not fit its type, and in both a number that is not finite, is an
// error, kept until the end.
class TagWriter {
 public:
  TagWriter(std::string& out, TextCodec codec, LineEnding lineEnding);
  TagWriter(std::string& out, TextCodec codec, TagLayout layout);

  void write(int code, std::string_view value);
  void write(const Tag& tag) { write(tag.code, tag.value); }
  void write(std::span<const Tag> tags);

  // The first value that could not be written, described.
  const std::optional<std::string>& problem() const { return m_problem; }

 private:
  std::string_view lineEnd() const;
  void writeAscii(int code, std::string_view value);
  void writeBinary(int code, std::string_view value);
  void writeBinaryCode(int code);
  bool writeBinaryValue(int code, std::string_view value);
  void fail(int code, std::string_view value, std::string_view why);

  std::string& m_out;
  TextCodec m_codec;
  TagLayout m_layout;
  std::optional<std::string> m_problem;
};

}  // namespace ky::dxf
