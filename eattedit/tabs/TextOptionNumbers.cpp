/*
 * Turns numbers into text and back through the host's unit functions, always in the drawing's
 * current units, so a text written here is read back under the same settings.
 */
#include "eattedit/tabs/TextOptionNumbers.h"

#include "host/db/KyResultCodes.h"
#include "host/db/Units.h"

namespace {

constexpr int kCurrentUnits = -1;
// Holds any high-precision text the host produces.
constexpr std::size_t kNumberTextSize = 256;

template <class Format>
CString FormattedText(Format format, double value) {
  // Zero-filled, so a formatter that writes nothing yields an empty string.
  KyChar buffer[kNumberTextSize] = {};
  format(value, kCurrentUnits, buffer, kNumberTextSize);
  return CString(buffer);
}

}  // namespace

CString DistanceText(double value) { return FormattedText(kydbRToSHighPrecision, value); }

CString AngleText(double radians) { return FormattedText(kydbAngToSHighPrecision, radians); }

double ReadDistanceText(const CString& text) {
  double value = 0.0;
  kydbDisToF(text, kCurrentUnits, &value);
  return value;
}

std::optional<double> DistanceOf(const CString& text) {
  double value = 0.0;
  // The result code tells a typed 0 from text that is no distance; ReadDistanceText returns 0 for
  // both.
  if (kydbDisToF(text, kCurrentUnits, &value) != RTNORM) return std::nullopt;
  return value;
}

double ReadAngleText(const CString& text) {
  double value = 0.0;
  kydbAngToF(text, kCurrentUnits, &value);
  return value;
}
