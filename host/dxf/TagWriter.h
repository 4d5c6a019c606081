#pragma once

#include "host/dxf/Tag.h"
#include "host/dxf/TagReader.h"
#include "host/dxf/TextCodec.h"

#include <span>
#include <string>
#include <string_view>

namespace ky::dxf {

// Writes groups as ASCII DXF: the group code right-aligned in three columns, then the value,
// text values in the file's encoding.
class TagWriter {
 public:
  TagWriter(std::string& out, TextCodec codec, LineEnding lineEnding);

  void write(int code, std::string_view value);
  void write(const Tag& tag) { write(tag.code, tag.value); }
  void write(std::span<const Tag> tags);

 private:
  void endLine();

  std::string& m_out;
  TextCodec m_codec;
  LineEnding m_lineEnding;
};

}  // namespace ky::dxf
