#pragma once

#include <cstddef>
#include <string>

namespace ky::bench {

// An R2018 drawing (ASCII DXF) with one block definition of four attribute definitions and
// `references` references to it, each with its four attributes: the shape of a sheet set's
// title blocks, scaled up.
std::string generateAttributeDrawing(std::size_t references);

}  // namespace ky::bench
