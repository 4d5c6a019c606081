#pragma once

// Pictures of the drawing and of the open dialog as SVG or PNG, from the one painting code, for
// the browser page and for the `render` lines of session scripts.

#include <optional>
#include <string>
#include <string_view>

#include "host/view/DialogPainter.h"
#include "host/view/DrawingView.h"

class KyDbDatabase;

namespace ky::view {

enum class PictureFormat { Svg, Png };

// The format a file name asks for by its extension (.svg, .png, in any case); none otherwise.
std::optional<PictureFormat> formatOfFile(std::string_view path);

// Pictures are at most this many pixels on a side.
inline constexpr int kLargestPicture = 8192;

std::string drawingPicture(const KyDbDatabase& database, const DrawingView& view, PictureFormat format);
std::string dialogPicture(const DialogFrame& frame, PictureFormat format);

// Writes the bytes to the file; empty when that worked, else what went wrong.
std::string writePictureFile(const std::string& path, const std::string& bytes);

}  // namespace ky::view
