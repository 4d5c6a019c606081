#pragma once

// What a pick sees of an entity that is not a block reference: the line, circle, arc or
// polyline itself (polyline segments as straight chords), or the box of a text; and where a
// pick by handle points at an entity.

#include "host/db/KyDbObjectId.h"
#include "host/db/KyGe.h"

class KyDbEntity;

namespace ky::ed {

// True when `point` lies within `tolerance` of the entity's outline (or inside a text's box).
bool hitsOutline(const KyDbEntity& entity, const KyGePoint3d& point, double tolerance);

// Where a pick by handle points at the entity: its insertion point (a line's midpoint, a
// circle's or arc's centre, a polyline's first vertex); for an attribute, the centre of its text.
KyGePoint3d pickPointOf(KyDbObjectId entityId);

}  // namespace ky::ed
