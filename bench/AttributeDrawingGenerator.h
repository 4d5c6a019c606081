#pragma once

#include <cstddef>
#include <string>

namespace ky::bench {

// The size of a generated drawing: block references, and the layers and text styles they spread
// over, so that name lookups meet tables of a real drawing's size.
struct DrawingShape {
  std::size_t references = 0;
  std::size_t layers = 2;
  std::size_t styles = 1;
};

// An R2018 drawing (ASCII DXF) with `references` block references, each with its four
// attributes: the shape of a sheet set's title blocks, scaled up.
std::string generateAttributeDrawing(const DrawingShape& shape);
std::string generateAttributeDrawing(std::size_t references);

}  // namespace ky::bench
