#pragma once

#include "host/dxf/DxfFile.h"

#include <optional>

namespace ky::dxf {

// Checks what the database relies on before anything is loaded: tables and blocks closed,
// every handle valid and used once, every owner present, no object owning itself in a loop.
std::optional<DxfError> checkStructure(const DxfFile& file);
// The same check on `threads` threads (one or more); the first fault in the file is the one told.
std::optional<DxfError> checkStructure(const DxfFile& file, std::size_t threads);

}  // namespace ky::dxf
