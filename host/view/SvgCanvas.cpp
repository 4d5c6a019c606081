/*
 * Writes the picture as SVG text, appending one element per drawing call to m_body, so later calls
 * lie on top of earlier ones. The constructor opens the document and paints the background, and
 * finish closes it. Coordinates are rounded to a tenth of a pixel to keep the text short, while
 * text matrices keep significant digits.
 */
#include "host/view/SvgCanvas.h"

#include <cmath>
#include <cstdio>

#include "host/win/CString.h"

namespace ky::view {
namespace {

// Drawing fonts: the host's metrics give every character the same advance, which a monospaced
// face matches best; the text is then stretched to the advance exactly.
const char* const kFontFamily = "DejaVu Sans Mono, monospace";
// The cap height of a monospaced face is about 0.73 of its size.
constexpr double kFontSizePerCapHeight = 1.37;

std::string number(double value) {
  double rounded = std::round(value * 10.0) / 10.0;
  // Turns negative zero into plain zero, so -0.04 is written as "0" and not "-0".
  if (rounded == 0.0) rounded = 0.0;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", rounded);
  std::string text(buffer);
  // Whole numbers lose their decimal: 12.0 becomes "12", while 12.34 stays "12.3".
  if (text.size() > 2 && text.ends_with(".0")) text.resize(text.size() - 2);
  return text;
}

// Five significant digits suit the small factors of a text matrix: 0.0123 survives here, where
// number() would write 0.
std::string precise(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.5g", value);
  return buffer;
}

std::string color(Rgb rgb) {
  // Exactly room for the hash sign, six digits and the terminating null.
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
  return buffer;
}

std::string escaped(std::u16string_view text) {
  std::string out;
  for (char c : ky::win::toUtf8(text)) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      // The cast keeps the bytes of multi-byte UTF-8 characters, which are negative where char is
      // signed and would otherwise be dropped as control characters.
      default:
        // Control characters are not allowed in XML text.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
    }
  }
  return out;
}

std::string boxAttributes(const Box& box) {
  return "x=\"" + number(box.left) + "\" y=\"" + number(box.top) + "\" width=\"" + number(box.right - box.left) +
         "\" height=\"" + number(box.bottom - box.top) + "\"";
}

}  // namespace

SvgCanvas::SvgCanvas(int width, int height, Rgb background) {
  m_body = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) +
           "\" font-family=\"" + kFontFamily + "\">\n";
  fill({0.0, 0.0, double(width), double(height)}, background);
}

void SvgCanvas::fill(const Box& box, Rgb rgb) {
  m_body += "<rect " + boxAttributes(box) + " fill=\"" + color(rgb) + "\"/>\n";
}

void SvgCanvas::frame(const Box& box, Rgb rgb) {
  // Half a pixel inward on each side, so the default stroke of width 1 stays within the box.
  Box inset{box.left + 0.5, box.top + 0.5, box.right - 0.5, box.bottom - 0.5};
  m_body += "<rect " + boxAttributes(inset) + " fill=\"none\" stroke=\"" + color(rgb) + "\"/>\n";
}

void SvgCanvas::polyline(const std::vector<Point>& points, bool closed, Rgb rgb) {
  if (points.size() < 2) return;
  m_body += closed ? "<polygon points=\"" : "<polyline points=\"";
  for (const Point& p : points) m_body += number(p.x) + "," + number(p.y) + " ";
  // Overwrites the space left after the last point with the closing quote.
  m_body.back() = '"';
  m_body += " fill=\"none\" stroke=\"" + color(rgb) + "\" stroke-linejoin=\"round\"/>\n";
}

// The text is drawn in its own frame, one unit a text height, mapped onto the device by the
// run's two vectors; textLength holds each character to the host's advance.
void SvgCanvas::text(const TextRun& run) {
  if (run.text.empty()) return;
  // SVG lists the matrix by columns: the image of x, the image of y, then the offset. `up` is
  // negated because y points down in SVG text.
  std::string matrix = precise(run.along.x) + " " + precise(run.along.y) + " " + precise(-run.up.x) + " " +
                       precise(-run.up.y) + " " + number(run.baseline.x) + " " + number(run.baseline.y);
  // textLength is in the run's own frame, so it needs no pixel scale. Preserved spaces matter
  // because the length counts every character of the run.
  m_body += "<text transform=\"matrix(" + matrix + ")\" font-size=\"" + precise(kFontSizePerCapHeight) +
            "\" textLength=\"" + precise(run.advance * double(run.text.size())) +
            "\" lengthAdjust=\"spacingAndGlyphs\" xml:space=\"preserve\" fill=\"" + color(run.color) + "\">" +
            escaped(run.text) + "</text>\n";
}

// One path holds all the squares: a corner at (4, 6) with size 2 adds "M4 6h2v2h-2z".
void SvgCanvas::dots(const std::vector<Point>& corners, double size, Rgb rgb) {
  if (corners.empty()) return;
  std::string side = number(size);
  m_body += "<path fill=\"" + color(rgb) + "\" d=\"";
  for (const Point& p : corners)
    m_body += "M" + number(p.x) + " " + number(p.y) + "h" + side + "v" + side + "h-" + side + "z";
  m_body += "\"/>\n";
}

void SvgCanvas::pushClip(const Box& box) {
  // This number only grows, even after popClip, so each clip path keeps an id of its own;
  // m_openClips separately tracks the groups still to be closed.
  std::string id = "c" + std::to_string(++m_clips);
  m_body +=
      "<clipPath id=\"" + id + "\"><rect " + boxAttributes(box) + "/></clipPath><g clip-path=\"url(#" + id + ")\">\n";
  ++m_openClips;
}

void SvgCanvas::popClip() {
  // An unmatched call must not write a closing tag, which would make the XML malformed.
  if (m_openClips == 0) return;
  --m_openClips;
  m_body += "</g>\n";
}

// Closes the groups still open, as the XML needs, then moves the text out, so the canvas is
// finished after one call.
std::string SvgCanvas::finish() {
  while (m_openClips > 0) popClip();
  m_body += "</svg>\n";
  return std::move(m_body);
}

}  // namespace ky::view
