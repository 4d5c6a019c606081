#pragma once

#include "host/db/KyDbDatabase.h"
#include "host/dxf/DxfError.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ky::dxf {

// What a load found wrong with a file and settled, for the user to hear of.
using DxfNotes = std::vector<DxfError>;

// Opens a DXF drawing (ASCII or binary, R12 to the newest) into a new database. A malformed
// file gives an error naming its line (the caller names the file) and no database.
DxfResult<std::unique_ptr<KyDbDatabase>> openDxfDrawing(const std::string& path, DxfNotes* notes = nullptr);
// The same from bytes in memory (a drawing built into the program).
DxfResult<std::unique_ptr<KyDbDatabase>> readDxfDrawing(std::string_view data, DxfNotes* notes = nullptr);

// The encoding a drawing is saved in: the one it was read in (ASCII for a new drawing), or
// either one.
enum class SaveEncoding { AsRead, Ascii, Binary };

// The drawing as DXF in the version and line endings it was read in (AC1032 for a new
// drawing); an error when a value cannot be held in the encoding.
DxfResult<std::string> encodeDxfDrawing(const KyDbDatabase& database, SaveEncoding encoding);
// The same as ASCII, which holds every value.
std::string writeDxfDrawing(const KyDbDatabase& database);
// Saves through a temporary file beside `path` renamed over it; on failure the old file is
// untouched and the error says why.
std::optional<DxfError> saveDxfDrawing(const KyDbDatabase& database, const std::string& path,
                                       SaveEncoding encoding = SaveEncoding::AsRead);

}  // namespace ky::dxf
