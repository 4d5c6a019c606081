#pragma once

// Paints the model space of a drawing as a view shows it. Only the entities whose pick box
// meets the view are read (the pick index's grid finds them), and what is too small to see is
// drawn coarsely: an entity under two pixels as a dot, text under two pixels high as a line,
// so that a view of a huge drawing costs about as much as its pixels.

#include <cstddef>

#include "host/view/Canvas.h"
#include "host/view/DrawingView.h"

class KyDbDatabase;

namespace ky::view {

struct PaintCounts {
  std::size_t entities = 0;  // drawn in full
  std::size_t dots = 0;      // drawn as a dot
};

PaintCounts paintDrawing(const KyDbDatabase& database, const DrawingView& view, Canvas& canvas);

}  // namespace ky::view
