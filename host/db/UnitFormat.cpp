/*
 * Turns distances and angles into text for the caller's buffer. The public functions replace a
 * unit or precision of -1 with the current setting, reject values that cannot be shown, and pass
 * the rest to one formatter per unit. A formatter reports an unknown unit by returning empty text,
 * which the final store step turns into an error. Formatters that split a value into parts round
 * it first and split afterwards, so that a carry reaches the larger part.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include "host/db/KyDb.h"
#include "host/db/KyResultCodes.h"
#include "host/db/UnitSettings.h"
#include "host/db/Units.h"

// Distances are drawing units (inches where feet are shown); angles are radians.

namespace {

using ky::db::kHighPrecision;

enum class Zeros { Keep, Trim };

// Trimming turns "2.5000" into "2.5" and "3.000" into "3". It needs a decimal point to be present,
// or "100" would lose its own zeros.
std::string fixed(double value, int precision, Zeros zeros) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", precision, value);
  std::string text = buffer;
  if (zeros == Zeros::Trim && text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // A tiny negative value such as -0.001 at two places trims down to "-0", so the sign is dropped
  // here.
  return text == "-0" ? "0" : text;
}

// Only the mantissa is trimmed, since zeros in the exponent count: 1500 at four places is
// "1.5000E+03" and becomes "1.5E+03".
std::string scientific(double value, int precision, Zeros zeros) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*E", precision, value);
  std::string text = buffer;
  std::size_t exponent = text.find('E');
  std::string mantissa = text.substr(0, exponent);
  if (zeros == Zeros::Trim && mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  return mantissa + text.substr(exponent);
}

// Whole part and reduced fraction of a positive value, to 1/2^precision.
std::string fraction(double value, int precision) {
  long denominator = 1L << precision;
  // Rounding to whole units of the denominator comes before the split, so a carry lands in the
  // whole part. At precision 4, 2.5 is 40 sixteenths, giving 2 and 8/16, reduced to "2 1/2"; 1.99
  // rounds to 32 sixteenths and gives "2".
  long long units = std::llround(value * static_cast<double>(denominator));
  long long whole = units / denominator;
  long long numerator = units % denominator;
  // The test for zero also ends the loop, because zero stays even however often it is halved.
  while (numerator != 0 && numerator % 2 == 0) {
    numerator /= 2;
    denominator /= 2;
  }
  if (numerator == 0) return std::to_string(whole);
  std::string part = std::to_string(numerator) + "/" + std::to_string(denominator);
  return whole == 0 ? part : std::to_string(whole) + " " + part;
}

std::string feetAndInches(double value, int precision, bool architectural, Zeros zeros) {
  std::string sign = value < 0.0 ? "-" : "";
  double magnitude = std::fabs(value);
  double step = architectural ? 1.0 / static_cast<double>(1L << precision) : std::pow(10.0, -precision);
  // Rounding before the feet are taken off keeps the inches from reading 12: 23.99 to the nearest
  // quarter is 24, shown as 2'-0" and not 1'-12".
  double rounded = std::round(magnitude / step) * step;
  // The small nudge stops a product that falls just under a whole foot from losing that foot. The
  // remainder can then come out slightly negative, which the maximum below clears.
  long long feet = static_cast<long long>(std::floor(rounded / 12.0 + 1e-12));
  double inches = std::max(0.0, rounded - static_cast<double>(feet) * 12.0);
  std::string inchText = architectural ? fraction(inches, precision) : fixed(inches, precision, zeros);
  return sign + std::to_string(feet) + "'-" + inchText + "\"";
}

std::string distanceText(double value, int unit, int precision, Zeros zeros) {
  switch (unit) {
    case KyDb::kUnitsScientific: return scientific(value, precision, zeros);
    case KyDb::kUnitsDecimal: return fixed(value, precision, zeros);
    case KyDb::kUnitsEngineering: return feetAndInches(value, precision, false, zeros);
    case KyDb::kUnitsArchitectural: return feetAndInches(value, precision, true, zeros);
    // The fraction helper expects a value without a sign, so the sign is written separately.
    case KyDb::kUnitsFractional: return (value < 0.0 ? "-" : "") + fraction(std::fabs(value), precision);
  }
  return {};
}

// Precision chooses the parts shown: 0 gives degrees, 1 and 2 add minutes, 3 and 4 add whole
// seconds, and each step above 4 adds a decimal place to the seconds.
std::string degreesMinutesSeconds(double degrees, int precision, Zeros zeros) {
  int secondsPlaces = std::max(0, precision - 4);
  // The rounding step, in seconds, of the smallest part shown. At precision 2, 30.2625 degrees is
  // 108945 seconds, rounded to 108960 and shown as 30d16'; at precision 4 it stays 108945 and
  // gives 30d15'45".
  double unit = precision == 0 ? 3600.0 : (precision <= 2 ? 60.0 : std::pow(10.0, -secondsPlaces));
  double seconds = std::round(degrees * 3600.0 / unit) * unit;
  long long whole = static_cast<long long>(std::floor(seconds / 3600.0 + 1e-9));
  double rest = seconds - static_cast<double>(whole) * 3600.0;
  long long minutes = static_cast<long long>(std::floor(rest / 60.0 + 1e-9));
  double secs = std::max(0.0, rest - static_cast<double>(minutes) * 60.0);
  // Rounding up can reach a full turn, which is written as 0d.
  std::string text = std::to_string(whole % 360) + "d";
  if (precision == 0) return text;
  text += std::to_string(minutes) + "'";
  if (precision <= 2) return text;
  return text + fixed(secs, secondsPlaces, zeros) + "\"";
}

std::string bearing(double direction, int precision, Zeros zeros) {
  double degrees = direction * 180.0 / std::numbers::pi;
  // The exact compass directions are written as one letter. East appears twice because a direction
  // just short of a full turn is also east.
  constexpr struct {
    double at;
    const char* name;
  } kPoles[] = {{0, "E"}, {90, "N"}, {180, "W"}, {270, "S"}, {360, "E"}};
  for (const auto& pole : kPoles) {
    if (std::fabs(degrees - pole.at) < 1e-9) return pole.name;
  }
  const char* northSouth = degrees < 180.0 ? "N" : "S";
  const char* eastWest = (degrees < 90.0 || degrees > 270.0) ? "E" : "W";
  // Bearings are measured from north or south towards east or west: direction 30 is 60 degrees
  // from north, "N 60d E", and direction 200 is 70 from south, "S 70d W".
  double fromMeridian = degrees < 180.0 ? std::fabs(90.0 - degrees) : std::fabs(270.0 - degrees);
  return std::string(northSouth) + " " + degreesMinutesSeconds(fromMeridian, precision, zeros) + " " + eastWest;
}

std::string angleText(double radians, int unit, int precision, Zeros zeros, const ky::db::UnitSettings& units) {
  double angle = ky::db::normalizedAngle(radians);
  double degrees = angle * 180.0 / std::numbers::pi;
  // An angle just below a full turn may round up to it: 359.99996 at four places would read
  // 360.0000, so it is shown as 0.
  if (std::stod(fixed(degrees, precision, Zeros::Keep)) >= 360.0) degrees = 0.0;
  switch (unit) {
    case KyDb::kDegrees: return fixed(degrees, precision, zeros);
    case KyDb::kDegMinSec: return degreesMinutesSeconds(degrees, precision, zeros);
    case KyDb::kGrads: return fixed(angle * 200.0 / std::numbers::pi, precision, zeros) + "g";
    case KyDb::kRadians: return fixed(angle, precision, zeros) + "r";
    case KyDb::kSurveyors: return bearing(ky::db::directionOf(angle, units), precision, zeros);
  }
  return {};
}

// Text is stored whole or not at all, and the terminator needs a place too: "12.5" takes a buffer
// of five. Empty text is how the callers and formatters signal failure.
int store(const std::string& text, KyChar* buffer, std::size_t bufferLength) {
  if (buffer == nullptr || bufferLength == 0) return RTERROR;
  if (text.empty() || text.size() + 1 > bufferLength) {
    buffer[0] = 0;
    return RTERROR;
  }
  for (std::size_t i = 0; i < text.size(); ++i) buffer[i] = static_cast<KyChar>(text[i]);
  buffer[text.size()] = 0;
  return RTNORM;
}

bool usable(double value) { return std::isfinite(value); }

}  // namespace

int kydbRToS(double value, int unit, int precision, KyChar* buffer, std::size_t bufferLength) {
  ky::db::UnitSettings units = ky::db::currentUnits();
  if (unit == -1) unit = units.lunits;
  if (precision == -1) precision = units.luprec;
  // The precision is checked after -1 has been replaced, so a setting out of range is refused as
  // well. It later serves as a shift count and a number of decimal places.
  if (!usable(value) || precision < 0 || precision > kHighPrecision) return store({}, buffer, bufferLength);
  return store(distanceText(value, unit, precision, Zeros::Keep), buffer, bufferLength);
}

int kydbRToSHighPrecision(double value, int unit, KyChar* buffer, std::size_t bufferLength) {
  if (unit == -1) unit = ky::db::currentUnits().lunits;
  if (!usable(value)) return store({}, buffer, bufferLength);
  // For fractional and architectural units this precision means 1/256, as the denominator is two
  // to the power of 8.
  return store(distanceText(value, unit, kHighPrecision, Zeros::Trim), buffer, bufferLength);
}

int kydbAngToS(double value, int unit, int precision, KyChar* buffer, std::size_t bufferLength) {
  ky::db::UnitSettings units = ky::db::currentUnits();
  if (unit == -1) unit = units.aunits;
  if (precision == -1) precision = units.auprec;
  if (!usable(value) || precision < 0 || precision > kHighPrecision) return store({}, buffer, bufferLength);
  return store(angleText(value, unit, precision, Zeros::Keep, units), buffer, bufferLength);
}

int kydbAngToSHighPrecision(double value, int unit, KyChar* buffer, std::size_t bufferLength) {
  ky::db::UnitSettings units = ky::db::currentUnits();
  if (unit == -1) unit = units.aunits;
  if (!usable(value)) return store({}, buffer, bufferLength);
  return store(angleText(value, unit, kHighPrecision, Zeros::Trim, units), buffer, bufferLength);
}
