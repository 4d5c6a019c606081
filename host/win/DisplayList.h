#pragma once

// What a window drew in its last painting, in the window's client coordinates: a display list
// of fills, frames, lines and text runs with their colors, which tests assert on and a renderer
// turns into SVG or PNG.

#include <string>
#include <vector>

#include "host/win/WinTypes.h"

namespace ky::win {

enum class DrawKind { Fill, Frame, Line, Text };

struct DrawOp {
  DrawKind kind = DrawKind::Fill;
  RECT rect;                       // Fill, Frame, Text: the area; Line: from (left, top) to (right, bottom)
  COLORREF color = 0;              // fill, frame, line or text color
  COLORREF background = CLR_NONE;  // Text: the opaque background, CLR_NONE when transparent
  std::u16string text;
};

class DisplayList {
 public:
  void clear() { m_ops.clear(); }
  void add(DrawOp op) { m_ops.push_back(std::move(op)); }
  const std::vector<DrawOp>& ops() const { return m_ops; }

 private:
  std::vector<DrawOp> m_ops;
};

// Deterministic font metrics of the one dialog font: every text measures the same everywhere.
int charWidth(char16_t ch);
int textWidth(std::u16string_view text);
inline constexpr int kLineHeight = 16;
inline constexpr int kCharAscent = 12;

}  // namespace ky::win
