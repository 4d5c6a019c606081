#pragma once

// Paints the open dialogs from what their windows drew in their last painting (the display
// lists the tests assert on): each visible window's list at its place, cut to the window,
// children over their parent, and a dialog opened over the main dialog over it.

#include <optional>

#include "host/view/Canvas.h"

namespace ky::view {

struct DialogFrame {
  int left = 0;  // the main dialog's top-left corner in screen coordinates
  int top = 0;
  int width = 0;
  int height = 0;
};

// The main dialog's place and size, once pending painting is done; none when no dialog is open.
std::optional<DialogFrame> dialogFrame();

// Paints the open dialogs relative to the frame's corner.
void paintDialogs(const DialogFrame& frame, Canvas& canvas);

}  // namespace ky::view
