/*
 * Paints with cairo into an image in memory. The constructor sets the line and font options once,
 * and the drawing methods then change only the color, apart from text and clips, which save and
 * restore cairo's state around their changes. encode turns the finished image into PNG bytes.
 */
#include "host/view/PngCanvas.h"

#include <cairo.h>

#include "host/win/CString.h"

namespace ky::view {
namespace {

const char* const kFontFamily = "DejaVu Sans Mono";
constexpr double kFontSizePerCapHeight = 1.37;

// Called by cairo with successive pieces of the file; `closure` is the string that encode passes
// in.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

PngCanvas::PngCanvas(int width, int height, Rgb background)
    : m_surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), m_cairo(cairo_create(m_surface)) {
  cairo_set_line_width(m_cairo, 1.0);
  cairo_set_line_join(m_cairo, CAIRO_LINE_JOIN_ROUND);
  cairo_font_options_t* options = cairo_font_options_create();
  // Without hinting, glyph advances are not rounded to whole pixels, which matters because text()
  // measures them in a frame where a text height is one unit.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(m_cairo, options);
  cairo_font_options_destroy(options);
  cairo_select_font_face(m_cairo, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  fill({0.0, 0.0, double(width), double(height)}, background);
}

PngCanvas::~PngCanvas() {
  cairo_destroy(m_cairo);
  cairo_surface_destroy(m_surface);
}

void PngCanvas::use(Rgb color) {
  cairo_set_source_rgb(m_cairo, color.red / 255.0, color.green / 255.0, color.blue / 255.0);
}

void PngCanvas::fill(const Box& box, Rgb color) {
  use(color);
  cairo_rectangle(m_cairo, box.left, box.top, box.right - box.left, box.bottom - box.top);
  cairo_fill(m_cairo);
}

void PngCanvas::frame(const Box& box, Rgb color) {
  use(color);
  // A one-pixel line is centred on its path, so the half-pixel inset makes it fill whole pixels. A
  // box from 10 to 20 is stroked from 10.5 to 19.5 and covers pixels 10 and 19.
  cairo_rectangle(m_cairo, box.left + 0.5, box.top + 0.5, box.right - box.left - 1.0, box.bottom - box.top - 1.0);
  cairo_stroke(m_cairo);
}

void PngCanvas::polyline(const std::vector<Point>& points, bool closed, Rgb color) {
  if (points.size() < 2) return;
  use(color);
  cairo_move_to(m_cairo, points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(m_cairo, points[i].x, points[i].y);
  if (closed) cairo_close_path(m_cairo);
  cairo_stroke(m_cairo);
}

void PngCanvas::text(const TextRun& run) {
  if (run.text.empty()) return;
  std::string utf8 = ky::win::toUtf8(run.text);
  cairo_save(m_cairo);
  cairo_matrix_t frame;
  // One unit becomes one text height. `up` is negated because cairo's text has y pointing down.
  cairo_matrix_init(&frame, run.along.x, run.along.y, -run.up.x, -run.up.y, run.baseline.x, run.baseline.y);
  cairo_transform(m_cairo, &frame);
  cairo_set_font_size(m_cairo, kFontSizePerCapHeight);
  cairo_text_extents_t extents;
  cairo_text_extents(m_cairo, utf8.c_str(), &extents);
  double wanted = run.advance * double(run.text.size());
  // Stretches the font's own width to the host's: measured 8 and wanted 6 gives 0.75. Text without
  // an advance is left alone to avoid dividing by zero.
  if (extents.x_advance > 0.0) cairo_scale(m_cairo, wanted / extents.x_advance, 1.0);
  use(run.color);
  cairo_move_to(m_cairo, 0.0, 0.0);
  cairo_show_text(m_cairo, utf8.c_str());
  cairo_restore(m_cairo);
}

void PngCanvas::dots(const std::vector<Point>& corners, double size, Rgb color) {
  use(color);
  // All squares join one path and are filled together, which spares a fill per dot.
  for (const Point& p : corners) cairo_rectangle(m_cairo, p.x, p.y, size, size);
  cairo_fill(m_cairo);
}

void PngCanvas::pushClip(const Box& box) {
  // A cairo clip can only shrink, so nested clips intersect and the save is what lets popClip
  // widen it again.
  cairo_save(m_cairo);
  cairo_rectangle(m_cairo, box.left, box.top, box.right - box.left, box.bottom - box.top);
  cairo_clip(m_cairo);
  ++m_clips;
}

void PngCanvas::popClip() {
  // A restore without its save would put the context into an error state, and cairo would then
  // ignore further drawing.
  if (m_clips == 0) return;
  --m_clips;
  cairo_restore(m_cairo);
}

std::string PngCanvas::encode() {
  std::string bytes;
  cairo_surface_flush(m_surface);
  // Bytes collected before a failure are dropped, so a caller gets a whole image or an empty
  // string.
  if (cairo_surface_write_to_png_stream(m_surface, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS) return {};
  return bytes;
}

}  // namespace ky::view
