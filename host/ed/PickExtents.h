#pragma once

// The box, in world X and Y, outside which a pick cannot hit a top-level entity: what lets a
// spatial index hand a pick only the entities worth testing. It is bounded from the very
// tests a pick makes (outline distances, text boxes, block extents), so it never leaves out
// an entity the pick would hit.

#include <optional>

#include "host/ed/BlockExtents.h"

class KyDbEntity;

namespace ky::ed {

// None when the entity cannot be bounded this way (a plane other than the drawing's, a kind
// a pick does not measure): such an entity is tested at every pick.
std::optional<Extents2d> pickExtents(const KyDbEntity& entity, double tolerance, BlockExtentsCache& blocks);

}  // namespace ky::ed
