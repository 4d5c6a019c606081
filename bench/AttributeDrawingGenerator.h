#pragma once

#include <cstddef>
#include <string>

namespace ky::bench {

// The size of a generated drawing: block references with their attributes, and the layers and
// text styles they spread over, so that name lookups meet tables of a real drawing's size.
struct DrawingShape {
  std::size_t references = 0;
  std::size_t layers = 2;
  std::size_t styles = 1;
  std::size_t attributes = 4;
};

// An R2018 drawing (ASCII DXF) with one block definition of `attributes` attribute definitions
// and `references` references to it, each with its attributes: the shape of a sheet set's title
// blocks, scaled up.
std::string generateAttributeDrawing(const DrawingShape& shape);
std::string generateAttributeDrawing(std::size_t references);

}  // namespace ky::bench
