#pragma once

// Geometry the editor services share: entity coordinate systems (the arbitrary-axis rule that
// gives a plane's X and Y axes from its normal) and text boxes placed in the world.

#include <array>

#include "host/db/EntityCoordinates.h"
#include "host/db/KyGe.h"

class KyDbAttribute;
class KyDbMText;
class KyDbText;

namespace ky::ed {

KyGeVector3d cross(const KyGeVector3d& a, const KyGeVector3d& b);
double dot(const KyGeVector3d& a, const KyGeVector3d& b);
KyGeVector3d scaled(const KyGeVector3d& v, double factor);

using Ecs = ky::db::Ecs;

// A text's box in the world: a parallelogram from an origin along two edges.
struct TextQuad {
  KyGePoint3d origin;
  KyGeVector3d along;   // the baseline direction, as long as the box
  KyGeVector3d across;  // upwards, as high as the box

  KyGePoint3d centre() const;
  // True when `point`, seen along the text's normal, lies within `tolerance` of the box.
  bool contains(const KyGePoint3d& point, double tolerance) const;
};

TextQuad textQuad(const KyDbText& text);
TextQuad mtextQuad(const KyDbMText& mtext);
// A multi-line attribute's box is that of its multi-line text.
TextQuad attributeQuad(const KyDbAttribute& attribute);

}  // namespace ky::ed
