#pragma once

#include <memory>
#include <string>
#include <string_view>

struct UConverter;

namespace ky::dxf {

// Converts the text of a DXF file between its encoding and UTF-8, which is what every layer
// above the tags holds. Files of AC1021 and later are UTF-8; older ones use the drawing's code
// page ($DWGCODEPAGE), and characters the code page lacks are written as \U+XXXX.
class TextCodec {
 public:
  static TextCodec utf8();
  // codePage as DXF names it ("ANSI_1252", "DOS850"); unknown names fall back to ANSI_1252.
  static TextCodec forCodePage(std::string_view codePage);
  static TextCodec forFile(std::string_view version, std::string_view codePage);

  bool isUtf8() const { return m_converter == nullptr; }
  std::string decode(std::string_view bytes) const;
  std::string encode(std::string_view utf8) const;

 private:
  struct Closer {
    void operator()(UConverter* converter) const;
  };
  std::shared_ptr<UConverter> m_converter;
};

// The release a $ACADVER names ("AC1009" to "AC1032"), or empty for text that names none, which
// is read like R12.
std::string_view knownVersion(std::string_view version);

// Replaces each \U+XXXX escape by its character: the text the user sees and edits.
std::string decodeUnicodeEscapes(std::string_view text);

}  // namespace ky::dxf
