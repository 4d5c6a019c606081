#pragma once

#include "host/db/KyDbDatabase.h"
#include "host/dxf/DxfError.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ky::dxf {

// Opens a DXF drawing (ASCII or binary, R12 to the newest) into a new database. A malformed
// file gives an error naming its line and no database.
DxfResult<std::unique_ptr<KyDbDatabase>> openDxfDrawing(const std::string& path);
// The same from bytes in memory (a drawing built into the program).
DxfResult<std::unique_ptr<KyDbDatabase>> readDxfDrawing(std::string_view data);

// The drawing as ASCII DXF in the version it was read in (AC1032 for a new drawing).
std::string writeDxfDrawing(const KyDbDatabase& database);
// Saves through a temporary file beside `path` renamed over it; on failure the old file is
// untouched and the error says why.
std::optional<DxfError> saveDxfDrawing(const KyDbDatabase& database, const std::string& path);

}  // namespace ky::dxf
