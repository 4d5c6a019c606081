#pragma once

// Which part of the drawing a picture shows: a centre in drawing units, a zoom in pixels per
// drawing unit and a size in pixels, and the plane map from drawing to device coordinates that
// follows from it (y up in the drawing, down on the device).

#include <optional>

#include "host/ed/BlockExtents.h"
#include "host/view/Canvas.h"

class KyDbDatabase;

namespace ky::view {

// (x, y) maps to (a x + c y + e, b x + d y + f).
struct PlaneMap {
  double a = 1.0, b = 0.0, c = 0.0, d = 1.0, e = 0.0, f = 0.0;

  Point apply(double x, double y) const { return {a * x + c * y + e, b * x + d * y + f}; }
  Point applyToVector(double x, double y) const { return {a * x + c * y, b * x + d * y}; }
  // This map after `inner`: first inner, then this.
  PlaneMap after(const PlaneMap& inner) const;
};

struct DrawingView {
  double centreX = 0.0;
  double centreY = 0.0;
  double pixelsPerUnit = 1.0;
  int width = 800;
  int height = 600;

  PlaneMap toDevice() const;
  // The part of the drawing the view shows.
  ky::ed::Extents2d shown() const;
  bool isValid() const;
};

// The view that shows all of model space in a picture `width` pixels wide, as high as the
// drawing's proportions want (within `maxHeight`), with a margin; none for an empty drawing.
std::optional<DrawingView> fittedView(const KyDbDatabase& database, int width, int maxHeight);

}  // namespace ky::view
