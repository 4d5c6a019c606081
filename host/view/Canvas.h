#pragma once

// What the pictures of the drawing and of the dialog are drawn on: device pixels with y
// pointing down. One drawing code paints both pictures, and each canvas (SVG text, a PNG
// image) turns the same calls into its own form.

#include <cstdint>
#include <string>
#include <vector>

namespace ky::view {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};

struct Point {
  double x = 0.0;
  double y = 0.0;
};

struct Box {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};

// A run of text placed by its baseline start and two device vectors: `along` is one text
// height along the baseline, `up` one text height towards the top of the letters. Characters
// advance `advance` text heights each, so that every canvas lays text out with the host's own
// metrics.
struct TextRun {
  std::u16string text;
  Point baseline;
  Point along{1.0, 0.0};
  Point up{0.0, -1.0};
  double advance = 0.6;
  Rgb color;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void fill(const Box& box, Rgb color) = 0;
  virtual void frame(const Box& box, Rgb color) = 0;
  // A line through the points, closed back to the first when `closed`.
  virtual void polyline(const std::vector<Point>& points, bool closed, Rgb color) = 0;
  virtual void text(const TextRun& run) = 0;
  // Many small filled squares of one color at once: the coarse form of what is too small to
  // draw in full.
  virtual void dots(const std::vector<Point>& corners, double size, Rgb color) = 0;
  // Drawing after pushClip is cut to the box until the matching popClip.
  virtual void pushClip(const Box& box) = 0;
  virtual void popClip() = 0;
};

}  // namespace ky::view
