#pragma once

// A canvas that writes SVG text: one element per call, numbers rounded to a tenth of a pixel so
// that a large view stays small on the wire.

#include <string>

#include "host/view/Canvas.h"

namespace ky::view {

class SvgCanvas final : public Canvas {
 public:
  SvgCanvas(int width, int height, Rgb background);

  void fill(const Box& box, Rgb color) override;
  void frame(const Box& box, Rgb color) override;
  void polyline(const std::vector<Point>& points, bool closed, Rgb color) override;
  void text(const TextRun& run) override;
  void dots(const std::vector<Point>& corners, double size, Rgb color) override;
  void pushClip(const Box& box) override;
  void popClip() override;

  // The whole document; the canvas is finished by it.
  std::string finish();

 private:
  std::string m_body;
  int m_clips = 0;
  int m_openClips = 0;
};

}  // namespace ky::view
