#pragma once

// What the pictures draw of one entity, in drawing coordinates: the lines that trace a curve
// (arcs and bulges cut into chords no longer than asked), and the runs of a text laid out with
// the host's text metrics, as picks and text boxes measure them.

#include <vector>

#include "host/view/Canvas.h"

class KyDbEntity;

namespace ky::view {

struct Outline {
  std::vector<Point> points;
  bool closed = false;
};

// The outlines of a line, circle, arc or polyline; none for other entities. Chords are at most
// `chord` drawing units long (within fixed bounds on the number per curve).
std::vector<Outline> outlinesOf(const KyDbEntity& entity, double chord);

// The text runs of a text, attribute, attribute definition (its tag), multi-line text or
// multi-line attribute, with `along` and `up` in drawing units (y up); none for other entities.
std::vector<TextRun> textRunsOf(const KyDbEntity& entity);

}  // namespace ky::view
