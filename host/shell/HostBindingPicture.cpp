// The pictures of the binding: `render drawing` shows all of model space, `render dialog` the
// open dialog at its own size, through the same painting as the browser page.

#include "host/db/KyApDocManager.h"
#include "host/shell/HostBinding.h"
#include "host/view/Picture.h"

namespace ky::shell {
namespace {

constexpr int kDrawingPictureWidth = 1600;

}  // namespace

Problem HostBinding::renderPicture(PictureKind kind, std::string_view path) {
  std::optional<ky::view::PictureFormat> format = ky::view::formatOfFile(path);
  if (!format) return "a picture file whose name ends in .svg or .png";
  std::string bytes;
  if (kind == PictureKind::Dialog) {
    std::optional<ky::view::DialogFrame> frame = ky::view::dialogFrame();
    if (!frame) return "an open dialog to draw (none is open)";
    bytes = ky::view::dialogPicture(*frame, *format);
  } else {
    KyApDocument* document = kyDocManagerPtr()->curDocument();
    if (!document || !document->database()) return "an open drawing (none is open)";
    std::optional<ky::view::DrawingView> view =
        ky::view::fittedView(*document->database(), kDrawingPictureWidth, ky::view::kLargestPicture);
    if (!view) return "a drawing with something in model space to draw";
    bytes = ky::view::drawingPicture(*document->database(), *view, *format);
  }
  return ky::view::writePictureFile(std::string(path), bytes);
}

}  // namespace ky::shell
