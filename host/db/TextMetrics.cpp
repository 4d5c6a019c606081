/*
 * Estimates text extents from a character count and fixed proportions of the height, without
 * consulting a font. The box and the justification offset start from the same width, so they agree
 * with each other. Both are relative to the baseline start, before any rotation.
 */
#include "host/db/TextMetrics.h"

#include "host/db/KyDbText.h"

namespace ky::db {

double textWidth(std::size_t characters, double height, double widthFactor) {
  return static_cast<double>(characters) * kAdvancePerHeight * height * widthFactor;
}

// Ten characters of height 2 and width factor 1 are 12 wide, so the box runs from (0, -0.4) to
// (12, 2). Mirrored in Y, it spans -2 to 0.4 vertically.
TextBox textBox(const KyDbText& text) {
  double width = textWidth(std::u16string_view(text.textStringConst()).size(), text.height(), text.widthFactor());
  double left = text.isMirroredInX() ? -width : 0.0;
  double bottom = -kDescentPerHeight * text.height();
  double top = text.height();
  if (text.isMirroredInY()) {
    bottom = -text.height();
    top = kDescentPerHeight * text.height();
  }
  return {{left, bottom, 0.0}, {left + width, top, 0.0}};
}

KyGeVector3d justificationOffset(const KyDbText& text) {
  double width = textWidth(std::u16string_view(text.textStringConst()).size(), text.height(), text.widthFactor());
  double height = text.height();
  double x = 0.0;
  switch (text.horizontalMode()) {
    case KyDb::kTextLeft:
    case KyDb::kTextAlign:
    case KyDb::kTextFit:
      x = 0.0;
      break;
    case KyDb::kTextCenter:
    case KyDb::kTextMid:
      x = width / 2.0;
      break;
    case KyDb::kTextRight:
      x = width;
      break;
  }
  double y = 0.0;
  switch (text.verticalMode()) {
    case KyDb::kTextBase:
      y = 0.0;
      break;
    case KyDb::kTextBottom:
      y = -kDescentPerHeight * height;
      break;
    case KyDb::kTextVertMid:
      y = height / 2.0;
      break;
    case KyDb::kTextTop:
      y = height;
      break;
  }
  // Middle mode on the baseline centres on the whole body, descent included: halfway between -0.2
  // and 1.0 is 0.4 times the height, which replaces the 0 set above.
  if (text.horizontalMode() == KyDb::kTextMid && text.verticalMode() == KyDb::kTextBase) {
    y = (height - kDescentPerHeight * height) / 2.0;
  }
  if (text.isMirroredInX()) x = -x;
  if (text.isMirroredInY()) y = -y;
  return {x, y, 0.0};
}

}  // namespace ky::db
