#pragma once

// Buttons that draw themselves: a raised face, pressed when pushed, with an image in place of
// (or beside) the caption. AutoLoad turns the template's button into such a button.

#include "host/win/Afx.h"

class CVuUiOwnerDrawButton : public CButton {
 public:
  CVuUiOwnerDrawButton();
  ~CVuUiOwnerDrawButton() override;

  // Makes the button owner-drawn with its image; FALSE before the button's window exists.
  BOOL AutoLoad();

  void DrawItem(LPDRAWITEMSTRUCT draw) override;

 protected:
  // Draws the button's content into `rect` (inside the face). The default draws the caption.
  virtual void DrawButtonImage(CDC& dc, CRect& rect, bool enabled);
};

// The button that picks objects in the drawing: an arrow pointing into a pick box.
class CKyUiSelectButton : public CVuUiOwnerDrawButton {
 public:
  CKyUiSelectButton();
  ~CKyUiSelectButton() override;

 protected:
  void DrawButtonImage(CDC& dc, CRect& rect, bool enabled) override;
};
