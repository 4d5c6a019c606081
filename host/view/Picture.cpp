/*
 * Chooses the canvas for a format, runs the given painting function on it and returns the encoded
 * bytes. The drawing and the dialog share that path through the `picture` template and differ only
 * in size, background and painter. Failure travels as an empty string until writePictureFile turns
 * it into a message.
 */
#include "host/view/Picture.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "host/view/DrawingPainter.h"
#include "host/view/EntityStyle.h"
#include "host/view/PngCanvas.h"
#include "host/view/SvgCanvas.h"

namespace ky::view {
namespace {

const Rgb kDialogBackground{240, 240, 240};

// Only `text` is folded, so the suffix must be given in lower case.
bool endsWithFolded(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  // The cast matters because tolower is undefined for negative char values.
  return std::equal(suffix.begin(), suffix.end(), text.end() - std::ptrdiff_t(suffix.size()),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

template <class Paint>
std::string picture(int width, int height, Rgb background, PictureFormat format, Paint paint) {
  width = std::clamp(width, 1, kLargestPicture);
  height = std::clamp(height, 1, kLargestPicture);
  if (format == PictureFormat::Svg) {
    SvgCanvas canvas(width, height, background);
    paint(canvas);
    return canvas.finish();
  }
  PngCanvas canvas(width, height, background);
  paint(canvas);
  return canvas.encode();
}

}  // namespace

std::optional<PictureFormat> formatOfFile(std::string_view path) {
  if (endsWithFolded(path, ".svg")) return PictureFormat::Svg;
  if (endsWithFolded(path, ".png")) return PictureFormat::Png;
  return std::nullopt;
}

std::string drawingPicture(const KyDbDatabase& database, const DrawingView& view, PictureFormat format) {
  // The view is clamped as well as the canvas, because its map centres on its own width and
  // height. A width of 20000 left as it is would put the centre at pixel 10000, outside a picture
  // of 8192.
  DrawingView clamped = view;
  clamped.width = std::clamp(view.width, 1, kLargestPicture);
  clamped.height = std::clamp(view.height, 1, kLargestPicture);
  return picture(clamped.width, clamped.height, kDrawingBackground, format,
                 [&](Canvas& canvas) { paintDrawing(database, clamped, canvas); });
}

std::string dialogPicture(const DialogFrame& frame, PictureFormat format) {
  return picture(frame.width, frame.height, kDialogBackground, format,
                 [&](Canvas& canvas) { paintDialogs(frame, canvas); });
}

std::string writePictureFile(const std::string& path, const std::string& bytes) {
  // Tested before the file is opened, since opening truncates what was there.
  if (bytes.empty()) return "a picture that could be encoded";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(bytes.data(), std::streamsize(bytes.size()));
  // Flushing brings out buffered write errors, and a stream that failed to open also ends up false
  // here.
  if (out.flush()) return {};
  return "a file that can be written (" + path + ": " + std::strerror(errno) + ")";
}

}  // namespace ky::view
