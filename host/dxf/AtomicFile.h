#pragma once

#include "host/dxf/DxfError.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ky::dxf {

// Replaces the file at `path` with `data` so that it is either the old file or the whole new
// one: the data goes to a temporary file beside the target, is flushed to disk, and is renamed
// over the target. A symbolic link is written through to the file it names; the file keeps its
// mode and, where the system allows, its owner; a file without write permission is refused. On
// failure the old file is untouched and the error says why.
std::optional<DxfError> replaceFileAtomically(const std::string& path, std::string_view data);
// The same with the data in parts, written one after the other.
std::optional<DxfError> replaceFileAtomically(const std::string& path, std::span<const std::string_view> parts);

// The whole file, or an error naming the path and the reason.
DxfResult<std::string> readWholeFile(const std::string& path);

}  // namespace ky::dxf
