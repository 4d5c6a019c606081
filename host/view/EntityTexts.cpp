/*
 * Lays out text entities as runs, each a line of characters with a baseline point and two vectors
 * for its direction and height. Single-line texts take these from the entity's plane and rotation,
 * multi-line texts from the box that mtextQuad computes. The vectors carry the text's size, so a
 * canvas needs no separate height.
 */
#include <algorithm>
#include <cmath>

#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbMText.h"
#include "host/db/MTextFormatting.h"
#include "host/db/TextMetrics.h"
#include "host/ed/EditorGeometry.h"
#include "host/view/EntityGeometry.h"

namespace ky::view {
namespace {

// Lines of multi-line text are this many text heights apart (times the spacing factor), as the
// text boxes of picks measure them.
constexpr double kMTextLinePitch = 5.0 / 3.0;

Point planar(const KyGePoint3d& p) { return {p.x, p.y}; }
Point planar(const KyGeVector3d& v) { return {v.x, v.y}; }

TextRun singleLine(const KyDbText& text, std::u16string shown) {
  ky::ed::Ecs ecs(text.normal());
  KyGeVector3d baseline = ecs.direction(text.rotation());
  // Perpendicular to the baseline within the text's plane, so it follows both the rotation and the
  // normal.
  KyGeVector3d up = ky::ed::cross(ecs.zAxis(), baseline);
  double h = text.height();
  TextRun run;
  run.text = std::move(shown);
  run.baseline = planar(text.position());
  // Height 2 with width factor 0.8 gives an `along` of length 1.6, while `up` keeps length 2.
  // Mirroring reverses a vector and leaves the position alone.
  run.along = planar(ky::ed::scaled(baseline, h * text.widthFactor() * (text.isMirroredInX() ? -1.0 : 1.0)));
  run.up = planar(ky::ed::scaled(up, h * (text.isMirroredInY() ? -1.0 : 1.0)));
  run.advance = ky::db::kAdvancePerHeight;
  return run;
}

std::vector<std::u16string> linesOf(std::u16string_view plain) {
  // Starts with one line, so empty text yields one empty line. Carriage returns are dropped, so
  // "a\r\nb" gives two lines, "a" and "b".
  std::vector<std::u16string> lines(1);
  for (char16_t c : plain) {
    if (c == u'\n') {
      lines.emplace_back();
    } else if (c != u'\r') {
      lines.back() += c;
    }
  }
  return lines;
}

std::vector<TextRun> multiLine(const KyDbMText& mtext) {
  ky::ed::TextQuad quad = ky::ed::mtextQuad(mtext);
  double h = mtext.textHeight();
  double quadWidth = std::sqrt(ky::ed::dot(quad.along, quad.along));
  double quadHeight = std::sqrt(ky::ed::dot(quad.across, quad.across));
  // The box sides are divisors below, so an empty box must leave here.
  if (quadWidth <= 0.0 || quadHeight <= 0.0 || h <= 0.0) return {};
  KyGeVector3d right = ky::ed::scaled(quad.along, 1.0 / quadWidth);
  KyGeVector3d up = ky::ed::scaled(quad.across, 1.0 / quadHeight);
  KyString plain = kydbStripMTextFormatting(mtext.contentsConst(), mtext.textStyle(), KyDbMTextStrip::kKeepParagraphs);
  // Attachment values run in rows of three: the remainder is 0 for left, 1 for centre and 2 for
  // right.
  int column = (int(mtext.attachment()) - 1) % 3;
  std::vector<TextRun> runs;
  std::vector<std::u16string> lines = linesOf(plain.view());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    double width = ky::db::textWidth(lines[i].size(), h, 1.0);
    double left = (quadWidth - width) * 0.5 * column;
    // The first baseline lies one text height below the top edge. With height 3 and spacing factor
    // 1 the lines sit 3, 8 and 13 below it.
    double below = h + double(i) * h * kMTextLinePitch * mtext.lineSpacingFactor();
    KyGePoint3d start = quad.origin + ky::ed::scaled(right, left) + ky::ed::scaled(up, quadHeight - below);
    TextRun run;
    run.text = std::move(lines[i]);
    run.baseline = planar(start);
    run.along = planar(ky::ed::scaled(right, h));
    run.up = planar(ky::ed::scaled(up, h));
    run.advance = ky::db::kAdvancePerHeight;
    // Blank lines give no run but still count in `i`, so the lines after them keep their place.
    if (!run.text.empty()) runs.push_back(std::move(run));
  }
  return runs;
}

}  // namespace

std::vector<TextRun> textRunsOf(const KyDbEntity& entity) {
  // Attributes and definitions are also texts, so they must be tested before KyDbText, which would
  // otherwise take a definition and show its text instead of its tag.
  if (const auto* attribute = KyDbAttribute::cast(&entity)) {
    const KyDbMText* mtext = attribute->isMTextAttribute() ? attribute->getMTextAttributeConst() : nullptr;
    if (mtext) return multiLine(*mtext);
    return {singleLine(*attribute, attribute->textStringConst())};
  }
  if (const auto* definition = KyDbAttributeDefinition::cast(&entity)) {
    const KyChar* shown = definition->isConstant() ? definition->textStringConst() : definition->tagConst();
    return {singleLine(*definition, shown)};
  }
  if (const auto* text = KyDbText::cast(&entity)) return {singleLine(*text, text->textStringConst())};
  if (const auto* mtext = KyDbMText::cast(&entity)) return multiLine(*mtext);
  return {};
}

}  // namespace ky::view
