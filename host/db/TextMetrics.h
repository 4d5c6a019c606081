#pragma once

// The host's own text metrics, deterministic, shared by alignment, text boxes, picks and the
// renderer: every character advances 0.6 times the height times the width factor; the body
// spans from -0.2 (descent) to 1.0 (cap height) times the height.

#include <cstddef>

#include "host/db/KyGe.h"

class KyDbText;

namespace ky::db {

inline constexpr double kAdvancePerHeight = 0.6;
inline constexpr double kDescentPerHeight = 0.2;

struct TextBox {
  KyGePoint3d lowerLeft;  // relative to the insertion position, in the text's own direction
  KyGePoint3d upperRight;
};

double textWidth(std::size_t characters, double height, double widthFactor);
// The box of `text` around its position (the baseline start).
TextBox textBox(const KyDbText& text);
// The offset from the baseline start to the justification point, in the text's direction.
KyGeVector3d justificationOffset(const KyDbText& text);

}  // namespace ky::db
