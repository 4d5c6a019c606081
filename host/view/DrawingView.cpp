/*
 * Holds the arithmetic between drawing units and pixels. toDevice and shown are two sides of one
 * view: the first maps points to pixels, the second gives the box of drawing that fills the
 * picture. fittedView builds a view from the extents of model space.
 */
#include "host/view/DrawingView.h"

#include <algorithm>
#include <cmath>

#include "host/ed/PickIndex.h"

namespace ky::view {
namespace {

constexpr double kMargin = 0.05;
constexpr double kSmallestZoom = 1e-9;
constexpr double kLargestZoom = 1e9;

}  // namespace

PlaneMap PlaneMap::after(const PlaneMap& inner) const {
  // Composition does not commute: swapping the maps would apply the outer offset before the inner
  // scale.
  return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,     a * inner.c + c * inner.d,
          b * inner.c + d * inner.d, a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
}

PlaneMap DrawingView::toDevice() const {
  double s = pixelsPerUnit;
  // The centre lands in the middle of the picture: with s = 2, width 800 and centreX 100, x = 100
  // gives 200 + 400 - 200 = 400.
  return {s, 0.0, 0.0, -s, width / 2.0 - s * centreX, height / 2.0 + s * centreY};
}

ky::ed::Extents2d DrawingView::shown() const {
  double halfWidth = width / 2.0 / pixelsPerUnit, halfHeight = height / 2.0 / pixelsPerUnit;
  return {centreX - halfWidth, centreY - halfHeight, centreX + halfWidth, centreY + halfHeight};
}

bool DrawingView::isValid() const {
  // A zoom that passes is positive, so shown() can divide by it.
  return std::isfinite(centreX) && std::isfinite(centreY) && std::isfinite(pixelsPerUnit) &&
         pixelsPerUnit >= kSmallestZoom && pixelsPerUnit <= kLargestZoom && width > 0 && height > 0;
}

std::optional<DrawingView> fittedView(const KyDbDatabase& database, int width, int maxHeight) {
  std::optional<ky::ed::Extents2d> extents = ky::ed::currentPickIndex(database).modelExtents();
  if (!extents) return std::nullopt;
  // The floor keeps a drawing without width or height, such as one vertical line, from causing a
  // division by zero.
  double drawingWidth = std::max(extents->maxX - extents->minX, 1e-6);
  double drawingHeight = std::max(extents->maxY - extents->minY, 1e-6);
  DrawingView view;
  view.width = width;
  view.height = std::clamp(int(std::ceil(width * drawingHeight / drawingWidth)), 1, maxHeight);
  view.centreX = (extents->minX + extents->maxX) / 2.0;
  view.centreY = (extents->minY + extents->maxY) / 2.0;
  // The tighter side decides. A 200 by 100 drawing at width 800 gets height 400 and zoom 0.9 * 4 =
  // 3.6.
  view.pixelsPerUnit = std::clamp((1.0 - 2.0 * kMargin) * std::min(width / drawingWidth, view.height / drawingHeight),
                                  kSmallestZoom, kLargestZoom);
  return view;
}

}  // namespace ky::view
