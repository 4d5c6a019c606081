#pragma once

// How a dialog's controls follow a change of the dialog's size. Each control is remembered with
// its rectangle and the dialog size at which that rectangle was taken, so that a control added
// again after the dialog has been resized (as a box re-placed by its dialog) moves from its new
// place. Rules add up: a control may both stretch and move by its own share of the change.

#include <map>
#include <vector>

namespace ky::ui {

struct LayoutRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

struct LayoutSize {
  int width = 0;
  int height = 0;
};

// The behaviours, as bits of a rule's flags.
enum LayoutFlag : unsigned {
  kLayoutMoveX = 1,
  kLayoutMoveY = 2,
  kLayoutStretchX = 16,
  kLayoutStretchY = 32,
};

struct PlacedControl {
  int controlId = 0;
  LayoutRect rect;
};

class ResizeLayout {
 public:
  // The dialog's current client size; controls added from now on are taken at this size.
  void setCurrentSize(LayoutSize size) { m_current = size; }
  LayoutSize currentSize() const { return m_current; }

  bool hasControl(int controlId) const { return m_controls.count(controlId) != 0; }
  void addControl(int controlId, LayoutRect rect);
  void removeControl(int controlId);

  // Adds `percent` of the size change to the behaviours named by `flags` of a control already
  // added; unknown bits are ignored. Answers false for a control that was not added.
  bool addRule(int controlId, unsigned flags, int percent);

  // Where every control with a rule goes when the dialog takes `size`; the size becomes current.
  std::vector<PlacedControl> resize(LayoutSize size);

 private:
  struct Shares {
    int moveX = 0;
    int moveY = 0;
    int stretchX = 0;
    int stretchY = 0;
    bool any() const { return moveX || moveY || stretchX || stretchY; }
  };
  struct Entry {
    LayoutRect rect;
    LayoutSize takenAt;
    Shares shares;
  };

  static LayoutRect place(const Entry& entry, LayoutSize size);

  LayoutSize m_current;
  std::map<int, Entry> m_controls;
};

}  // namespace ky::ui
