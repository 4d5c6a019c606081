#pragma once

#include <string>
#include <string_view>

namespace ky::dxf {

// A DXF text value never holds a line break: a control character is written as a caret and the
// character 64 places on ("^J" for a line feed), and a caret itself as "^ ". Tabs are written as
// they are. Text is held in the file's form; these convert at the edges.

// The file's form of a text: every control character but the tab escaped, every caret too.
std::string encodeCarets(std::string_view text);
// The text a file's form stands for. "^@" stays as it is written: no text the drawing holds can
// carry a NUL, and the characters after it must not be lost.
std::string decodeCarets(std::string_view fileText);
// Escapes the raw control characters (the tab apart) that a file put into a value, so that
// writing it again cannot break its line.
void escapeRawControls(std::string& fileText);
// Whether a value holds such a raw control character.
bool hasRawControls(std::string_view fileText);
// The same while appending a value to what is written.
void appendEscapingRawControls(std::string& out, std::string_view fileText);

}  // namespace ky::dxf
