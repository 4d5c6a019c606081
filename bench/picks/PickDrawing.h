#pragma once

// A working drawing of title blocks laid out in a square: block "TITLE" (a 40 by 20 frame and
// four attribute definitions) referenced `references` times, 50 units apart, each reference
// with its four attributes.

#include <cstddef>
#include <memory>
#include <vector>

#include "host/db/KyDbDatabase.h"
#include "host/db/KyGe.h"

namespace ky::bench {

struct PickDrawing {
  std::unique_ptr<KyDbDatabase> database;
  std::vector<KyDbObjectId> references;
  std::vector<KyDbObjectId> attributes;  // four per reference, in order
  // Points within the text of some attributes, spread over the drawing.
  std::vector<KyGePoint3d> attributePoints;
};

PickDrawing makePickDrawing(std::size_t references);

}  // namespace ky::bench
