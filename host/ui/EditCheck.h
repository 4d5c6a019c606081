#pragma once

// What a number edit of the framework accepts: text that reads as a distance (or an angle) in
// the drawing's current units, within the edit's range and the limits its style mask sets.

#include <optional>
#include <string>

#include "host/win/WinTypes.h"

// Style mask bits of the number edits.
enum : DWORD {
  KYUI_EDIT_NUMBER = 0x040,      // the text must be a number in the current units
  KYUI_EDIT_NOEMPTY = 0x200,     // empty text is refused
  KYUI_EDIT_NONEGATIVE = 0x400,  // numbers below zero are refused
  KYUI_EDIT_NOZERO = 0x800,      // zero is refused
};

namespace ky::ui {

enum class EditValueKind { Text, Distance, Angle };

struct EditRange {
  double low = 0.0;
  double high = 0.0;
};

enum class EditVerdict { Accepted, Empty, NotANumber, Negative, Zero, OutOfRange };

// Angles are compared in radians, as the program holds them; the range bounds are inclusive.
EditVerdict checkEditText(const std::u16string& text, EditValueKind kind, DWORD styleMask,
                          const std::optional<EditRange>& range);

}  // namespace ky::ui
