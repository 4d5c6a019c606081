#pragma once

// A canvas that paints into an image with cairo and encodes it as PNG.

#include <memory>
#include <string>

#include "host/view/Canvas.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace ky::view {

class PngCanvas final : public Canvas {
 public:
  PngCanvas(int width, int height, Rgb background);
  ~PngCanvas() override;
  PngCanvas(const PngCanvas&) = delete;
  PngCanvas& operator=(const PngCanvas&) = delete;

  void fill(const Box& box, Rgb color) override;
  void frame(const Box& box, Rgb color) override;
  void polyline(const std::vector<Point>& points, bool closed, Rgb color) override;
  void text(const TextRun& run) override;
  void dots(const std::vector<Point>& corners, double size, Rgb color) override;
  void pushClip(const Box& box) override;
  void popClip() override;

  // The image as PNG bytes; empty when cairo could not encode it.
  std::string encode();

 private:
  void use(Rgb color);

  cairo_surface_t* m_surface;
  cairo_t* m_cairo;
  int m_clips = 0;
};

}  // namespace ky::view
