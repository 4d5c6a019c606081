#pragma once

// The sample drawing (samples/sample.dxf), built into the host: a title block whose attributes
// show every kind the editor meets, and a second block with one attribute.

#include <string_view>

namespace ky::shell {

std::string_view sampleDrawing();

}  // namespace ky::shell
