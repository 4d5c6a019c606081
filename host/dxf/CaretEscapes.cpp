/*
 * Converts text between its plain form and the caret form of DXF values. encodeCarets and
 * decodeCarets translate whole texts, while escapeRawControls mends text already in the file's
 * form, so it leaves carets alone: "^J" stays "^J", where encodeCarets would make it "^ J".
 */
#include "host/dxf/CaretEscapes.h"

#include <algorithm>

namespace ky::dxf {

namespace {

// Without the cast, bytes from 0x80 up would be negative where char is signed and count as
// controls.
bool isEscapedControl(char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; }

void appendEscape(std::string& out, char control) {
  out += '^';
  out += static_cast<char>(control + 64);
}

}  // namespace

std::string encodeCarets(std::string_view text) {
  if (std::none_of(text.begin(), text.end(), [](char c) { return c == '^' || isEscapedControl(c); }))
    return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '^')
      out += "^ ";
    else if (isEscapedControl(c))
      appendEscape(out, c);
    else
      out += c;
  }
  return out;
}

std::string decodeCarets(std::string_view fileText) {
  if (fileText.find('^') == std::string_view::npos) return std::string(fileText);
  std::string out;
  out.reserve(fileText.size());
  for (std::size_t i = 0; i < fileText.size(); ++i) {
    char next = i + 1 < fileText.size() ? fileText[i + 1] : '\0';
    // A caret that ends the text or precedes another character, as in "^j", is kept literally.
    if (fileText[i] != '^' || (next != ' ' && (next < 'A' || next > '_'))) {
      out += fileText[i];
      continue;
    }
    // "^J" gives 74 - 64 = 10, a line feed.
    out += next == ' ' ? '^' : static_cast<char>(next - 64);
    ++i;
  }
  return out;
}

bool hasRawControls(std::string_view fileText) {
  return std::any_of(fileText.begin(), fileText.end(), isEscapedControl);
}

void escapeRawControls(std::string& fileText) {
  if (!hasRawControls(fileText)) return;
  std::string out;
  out.reserve(fileText.size() + 8);
  appendEscapingRawControls(out, fileText);
  fileText = std::move(out);
}

void appendEscapingRawControls(std::string& out, std::string_view fileText) {
  auto control = std::find_if(fileText.begin(), fileText.end(), isEscapedControl);
  // With no control found, this appends everything and the loop does not run.
  out.append(fileText.begin(), control);
  for (; control != fileText.end(); ++control) {
    if (isEscapedControl(*control))
      appendEscape(out, *control);
    else
      out += *control;
  }
}

}  // namespace ky::dxf
