#pragma once

// The drawing kyhost works on: opened from DXF (a file or the built-in sample) as the current
// document, replacing the one before, and saved back as DXF. What the reader settled in a damaged
// file is told on the error stream.

#include <string>

#include "host/shell/HostServices.h"

namespace ky::shell {

Problem openDrawingFile(const std::string& path);
Problem openSampleDrawing();
Problem saveDrawingFile(const std::string& path, SaveAs encoding);

}  // namespace ky::shell
