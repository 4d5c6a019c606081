/*
 * Replays what each window recorded in its last painting, so that the open dialogs appear on a
 * canvas. dialogFrame has to come first: it runs the pending painting and measures the first modal
 * dialog, whose corner becomes the picture's origin. paintDialogs then takes the modal dialogs in
 * list order, and paintWindow descends through the children of each with a clip that can only
 * shrink. This second step repaints no window; it reads the lists as they stand.
 */
#include "host/view/DialogPainter.h"

#include <algorithm>

#include "host/win/DisplayList.h"
#include "host/win/WindowQueries.h"

namespace ky::view {
namespace {

// Dialog text is drawn in its own cap height, stretched to the width the font metrics give it.
constexpr double kDialogCapHeight = 9.0;
constexpr Rgb kNestedDialogBorder{64, 64, 64};

// COLORREF holds red in its lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
Rgb fromColorRef(COLORREF color) {
  return {std::uint8_t(color & 255u), std::uint8_t(color >> 8 & 255u), std::uint8_t(color >> 16 & 255u)};
}

Box shifted(const RECT& rect, Point by) {
  return {rect.left + by.x, rect.top + by.y, rect.right + by.x, rect.bottom + by.y};
}

Box intersected(const Box& a, const Box& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

void paintOp(const ky::win::DrawOp& op, Point origin, Canvas& canvas) {
  Box box = shifted(op.rect, origin);
  switch (op.kind) {
    case ky::win::DrawKind::Fill:
      canvas.fill(box, fromColorRef(op.color));
      return;
    case ky::win::DrawKind::Frame:
      canvas.frame(box, fromColorRef(op.color));
      return;
    case ky::win::DrawKind::Line:
      // The half pixel moves both ends from pixel corners to pixel centres.
      canvas.polyline({{box.left + 0.5, box.top + 0.5}, {box.right + 0.5, box.bottom + 0.5}}, false,
                      fromColorRef(op.color));
      return;
    case ky::win::DrawKind::Text: {
      if (op.background != CLR_NONE) canvas.fill(box, fromColorRef(op.background));
      if (op.text.empty()) return;
      TextRun run;
      run.text = op.text;
      run.baseline = {box.left, box.top + ky::win::kCharAscent};
      run.along = {kDialogCapHeight, 0.0};
      run.up = {0.0, -kDialogCapHeight};
      // The advance is in text heights per character: ten characters measured at 60 pixels give 60
      // / 9 / 10 = 0.667, which is 6 pixels each at height 9. The return for empty text above
      // keeps this from dividing by zero.
      run.advance = ky::win::textWidth(op.text) / kDialogCapHeight / double(op.text.size());
      run.color = fromColorRef(op.color);
      canvas.text(run);
      return;
    }
  }
}

void paintWindow(HWND window, Point corner, const Box& clip, Canvas& canvas) {
  if (!IsWindowVisible(window)) return;
  RECT client;
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  // Children get the same `corner`, because ClientToScreen already gives each window's full screen
  // position.
  Point at{origin.x - corner.x, origin.y - corner.y};
  Box inside = intersected(clip, shifted(client, at));
  // An empty overlap ends the whole branch, since children are cut to this box too.
  if (inside.right <= inside.left || inside.bottom <= inside.top) return;
  canvas.pushClip(inside);
  if (window->painted) {
    for (const ky::win::DrawOp& op : window->painted->ops()) paintOp(op, at, canvas);
  }
  for (HWND child : window->children) paintWindow(child, corner, inside, canvas);
  canvas.popClip();
}

}  // namespace

std::optional<DialogFrame> dialogFrame() {
  std::vector<HWND> dialogs = ky::win::modalDialogs();
  if (dialogs.empty()) return std::nullopt;
  ky::win::paintPending();
  RECT rect;
  GetWindowRect(dialogs.front(), &rect);
  return DialogFrame{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// A dialog opened over the first one gets a border, so that it reads as a box of its own.
void paintDialogs(const DialogFrame& frame, Canvas& canvas) {
  Point corner{double(frame.left), double(frame.top)};
  Box all{0.0, 0.0, double(frame.width), double(frame.height)};
  std::vector<HWND> dialogs = ky::win::modalDialogs();
  for (std::size_t i = 0; i < dialogs.size(); ++i) {
    paintWindow(dialogs[i], corner, all, canvas);
    if (i == 0 || !IsWindowVisible(dialogs[i])) continue;
    RECT rect;
    GetWindowRect(dialogs[i], &rect);
    canvas.frame(intersected(all, shifted(rect, {-corner.x, -corner.y})), kNestedDialogBorder);
  }
}

}  // namespace ky::view
