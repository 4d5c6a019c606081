/*
 * Judges the text of an edit in a fixed order: blank text, then readability as a number, then
 * sign, zero and range. The first test that fails gives the verdict, so text that breaks several
 * limits reports only one of them.
 */
#include "host/ui/EditCheck.h"

#include "host/db/KyResultCodes.h"
#include "host/db/Units.h"

namespace ky::ui {
namespace {

constexpr int kCurrentUnits = -1;

bool isBlank(const std::u16string& text) { return text.find_first_not_of(u" \t") == std::u16string::npos; }

std::optional<double> readNumber(const std::u16string& text, EditValueKind kind) {
  double value = 0.0;
  int status = kind == EditValueKind::Angle ? kydbAngToF(text.c_str(), kCurrentUnits, &value)
                                            : kydbDisToF(text.c_str(), kCurrentUnits, &value);
  if (status != RTNORM) return std::nullopt;
  return value;
}

}  // namespace

EditVerdict checkEditText(const std::u16string& text, EditValueKind kind, DWORD styleMask,
                          const std::optional<EditRange>& range) {
  // Blank text is settled here, so even a distance or angle edit accepts it unless the mask
  // refuses empty text.
  if (isBlank(text)) return (styleMask & KYUI_EDIT_NOEMPTY) ? EditVerdict::Empty : EditVerdict::Accepted;
  bool number = kind != EditValueKind::Text || (styleMask & KYUI_EDIT_NUMBER);
  if (!number) return EditVerdict::Accepted;
  // A Text edit with the number bit is read as a distance; without that bit the range is not
  // looked at.
  std::optional<double> value = readNumber(text, kind == EditValueKind::Text ? EditValueKind::Distance : kind);
  if (!value) return EditVerdict::NotANumber;
  if ((styleMask & KYUI_EDIT_NONEGATIVE) && *value < 0.0) return EditVerdict::Negative;
  if ((styleMask & KYUI_EDIT_NOZERO) && *value == 0.0) return EditVerdict::Zero;
  if (range && (*value < range->low || *value > range->high)) return EditVerdict::OutOfRange;
  return EditVerdict::Accepted;
}

}  // namespace ky::ui
