/*
 * Converts a color to the text a user reads and back again. Parsing tries the two words first,
 * then cuts the text at its commas: one part is read as an index, three parts as red, green and
 * blue, and other counts are refused. A single part that cannot be read refuses the whole text.
 */
#include "host/ui/ColorText.h"

#include <vector>

#include "host/win/CString.h"

namespace ky::ui {
namespace {

// Accepts digits only, with blanks allowed around them: " 30 " gives 30, while "+30" and "3 0"
// give nothing. The limit of three characters keeps the value at 999 or less, so the sum cannot
// overflow before the range test.
std::optional<int> readComponent(const std::u16string& text, int low, int high) {
  CString trimmed(text);
  trimmed.Trim();
  if (trimmed.IsEmpty() || trimmed.GetLength() > 3) return std::nullopt;
  int value = 0;
  for (int i = 0; i < trimmed.GetLength(); ++i) {
    TCHAR c = trimmed[i];
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  if (value < low || value > high) return std::nullopt;
  return value;
}

std::vector<std::u16string> splitAtCommas(const std::u16string& text) {
  // Starting with one empty part makes "1,,2" three parts, the middle one empty, which
  // readComponent then refuses.
  std::vector<std::u16string> parts(1);
  for (char16_t c : text) {
    if (c == u',')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

}  // namespace

std::u16string colorText(const KyCmColor& color) {
  CString text;
  if (color.isByLayer()) return u"ByLayer";
  if (color.isByBlock()) return u"ByBlock";
  if (color.isByColor())
    text.Format(_T("%d,%d,%d"), color.red(), color.green(), color.blue());
  else
    text.Format(_T("%d"), color.colorIndex());
  return text.str();
}

std::optional<KyCmColor> parseColorText(const std::u16string& text) {
  KyCmColor color;
  CString word(text);
  word.Trim();
  if (word.CompareNoCase(_T("ByLayer")) == 0) return color;
  if (word.CompareNoCase(_T("ByBlock")) == 0) {
    color.setByBlock();
    return color;
  }
  std::vector<std::u16string> parts = splitAtCommas(text);
  if (parts.size() == 1) {
    std::optional<int> index = readComponent(parts[0], 1, 255);
    if (!index) return std::nullopt;
    color.setColorIndex(*index);
    return color;
  }
  if (parts.size() != 3) return std::nullopt;
  std::optional<int> red = readComponent(parts[0], 0, 255);
  std::optional<int> green = readComponent(parts[1], 0, 255);
  std::optional<int> blue = readComponent(parts[2], 0, 255);
  if (!red || !green || !blue) return std::nullopt;
  color.setRGB(static_cast<std::uint8_t>(*red), static_cast<std::uint8_t>(*green), static_cast<std::uint8_t>(*blue));
  return color;
}

}  // namespace ky::ui
