/*
 * Turns single-line and multi-line text into boxes in the world, and provides the vector
 * arithmetic for it. Each builder takes a baseline direction in the text's plane, derives the
 * upward direction from the plane's normal, then shifts from the insertion point to the lower left
 * corner and scales both directions to the box's size. Picking and block measuring both work from
 * the resulting TextQuad, so a change in the box shows in both.
 */
#include "host/ed/EditorGeometry.h"

#include <algorithm>
#include <cmath>

#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbMText.h"
#include "host/db/KyDbText.h"
#include "host/db/MTextFormatting.h"
#include "host/db/TextMetrics.h"

namespace ky::ed {
namespace {

// Lines of multi-line text are this many text heights apart (times the spacing factor).
constexpr double kMTextLinePitch = 5.0 / 3.0;

double length(const KyGeVector3d& v) { return std::sqrt(dot(v, v)); }

// The fallback stands in for a zero vector, which has no direction and would cause a division by
// zero.
KyGeVector3d unit(const KyGeVector3d& v, const KyGeVector3d& fallback) {
  double size = length(v);
  return size > 0.0 ? scaled(v, 1.0 / size) : fallback;
}

KyGeVector3d sum(const KyGeVector3d& a, const KyGeVector3d& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

}  // namespace

KyGeVector3d cross(const KyGeVector3d& a, const KyGeVector3d& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double dot(const KyGeVector3d& a, const KyGeVector3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

KyGeVector3d scaled(const KyGeVector3d& v, double factor) { return {v.x * factor, v.y * factor, v.z * factor}; }

KyGePoint3d TextQuad::centre() const { return origin + sum(scaled(along, 0.5), scaled(across, 0.5)); }

bool TextQuad::contains(const KyGePoint3d& point, double tolerance) const {
  double width = length(along);
  double height = length(across);
  // A box without width or height can't be hit, whatever the tolerance, and the divisions below
  // need both lengths.
  if (width <= 0.0 || height <= 0.0) return false;
  KyGeVector3d offset = point - origin;
  // The dot product divided by the edge's length is the distance along that edge in world units,
  // so the tolerance applies unscaled. This relies on the edges being perpendicular, as both
  // builders make them.
  double u = dot(offset, along) / width;
  double v = dot(offset, across) / height;
  return u >= -tolerance && u <= width + tolerance && v >= -tolerance && v <= height + tolerance;
}

TextQuad textQuad(const KyDbText& text) {
  Ecs ecs(text.normal());
  KyGeVector3d baseline = ecs.direction(text.rotation());
  // The order of the operands matters: Z (0, 0, 1) crossed with baseline (1, 0, 0) gives (0, 1,
  // 0), while the reverse would put the box below the baseline.
  KyGeVector3d up = cross(ecs.zAxis(), baseline);
  ky::db::TextBox box = ky::db::textBox(text);
  KyGePoint3d origin = text.position() + sum(scaled(baseline, box.lowerLeft.x), scaled(up, box.lowerLeft.y));
  return {origin, scaled(baseline, box.upperRight.x - box.lowerLeft.x), scaled(up, box.upperRight.y - box.lowerLeft.y)};
}

TextQuad mtextQuad(const KyDbMText& mtext) {
  Ecs ecs(mtext.normal());
  KyGeVector3d baseline = unit(mtext.direction(), ecs.direction(0.0));
  KyGeVector3d up = cross(ecs.zAxis(), baseline);
  KyString plain = kydbStripMTextFormatting(mtext.contentsConst(), mtext.textStyle(), KyDbMTextStrip::kKeepParagraphs);
  // Starts at one because line breaks are counted, not lines; empty text is still one line high.
  std::size_t lines = 1;
  std::size_t longest = 0;
  std::size_t current = 0;
  for (char16_t c : plain.view()) {
    bool lineBreak = c == u'\n';
    lines += lineBreak ? 1 : 0;
    current = lineBreak ? 0 : current + (c == u'\r' ? 0 : 1);
    longest = std::max(longest, current);
  }
  double h = mtext.textHeight();
  double width = mtext.width() > 0.0 ? mtext.width() : ky::db::textWidth(longest, h, 1.0);
  // The first line takes one text height and each further one a full pitch: 3 lines of height 3 at
  // factor 1 give 3 + 2 * 3 * 5/3 = 13.
  double height = h + double(lines - 1) * h * kMTextLinePitch * mtext.lineSpacingFactor();
  int column = (int(mtext.attachment()) - 1) % 3;  // 0 left, 1 centre, 2 right
  int row = (int(mtext.attachment()) - 1) / 3;     // 0 top, 1 middle, 2 bottom
  double left = -width * 0.5 * column;
  // Attachment 5 gives column 1 and row 1, so the corner lies half the width to the left and half
  // the height below the location. In row 0 the text hangs a full height below it, and in row 2 it
  // stands on it.
  double bottom = -height * (1.0 - 0.5 * row);
  KyGePoint3d origin = mtext.location() + sum(scaled(baseline, left), scaled(up, bottom));
  return {origin, scaled(baseline, width), scaled(up, height)};
}

TextQuad attributeQuad(const KyDbAttribute& attribute) {
  const KyDbMText* mtext = attribute.isMTextAttribute() ? attribute.getMTextAttributeConst() : nullptr;
  return mtext != nullptr ? mtextQuad(*mtext) : textQuad(attribute);
}

}  // namespace ky::ed
