/*
 * Turns a radian value into display text and hands it to storeText for the caller's buffer. Both
 * entry points read the current unit settings and let -1 stand for the current angular unit, then
 * go through angleText, which normalizes the angle before choosing a format. Surveyor's bearings
 * reuse the degrees-minutes-seconds text, measured from north or south. A value that is not finite
 * is stored as empty text.
 */
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "host/db/KyDb.h"
#include "host/db/KyResultCodes.h"
#include "host/db/UnitSettings.h"
#include "host/db/UnitText.h"
#include "host/db/Units.h"

// Angles as text in the five angular unit systems; radians inside the program.

namespace {

using ky::db::kHighPrecision;

std::string degreesMinutesSeconds(double degrees, int precision, ky::db::Zeros zeros) {
  int secondsPlaces = std::max(0, precision - 4);
  // Precision picks the smallest part shown: 0 gives degrees, 1 and 2 minutes, 3 and 4 whole
  // seconds, and 5 tenths of a second.
  double unit = precision == 0 ? 3600.0 : (precision <= 2 ? 60.0 : std::pow(10.0, -secondsPlaces));
  // Rounding comes before the split so that no part can show 60: 29.99999 degrees at precision 4
  // is 107999.964 seconds, rounds to 108000 and splits into 30, 0 and 0. The 1e-9 below keeps
  // floating-point error from dropping a full degree or minute.
  double seconds = std::round(degrees * 3600.0 / unit) * unit;
  long long whole = static_cast<long long>(std::floor(seconds / 3600.0 + 1e-9));
  double rest = seconds - static_cast<double>(whole) * 3600.0;
  long long minutes = static_cast<long long>(std::floor(rest / 60.0 + 1e-9));
  double secs = std::max(0.0, rest - static_cast<double>(minutes) * 60.0);
  std::string text = std::to_string(whole % 360) + "d";
  if (precision == 0) return text;
  text += std::to_string(minutes) + "'";
  if (precision <= 2) return text;
  return text + ky::db::fixedText(secs, secondsPlaces, zeros) + "\"";
}

std::string bearing(double direction, int precision, ky::db::Zeros zeros) {
  double degrees = direction * 180.0 / std::numbers::pi;
  constexpr struct {
    double at;
    const char* name;
  } kPoles[] = {{0, "E"}, {90, "N"}, {180, "W"}, {270, "S"}, {360, "E"}};
  for (const auto& pole : kPoles) {
    if (std::fabs(degrees - pole.at) < 1e-9) return pole.name;
  }
  const char* northSouth = degrees < 180.0 ? "N" : "S";
  const char* eastWest = (degrees < 90.0 || degrees > 270.0) ? "E" : "W";
  // The angle is taken from the nearer of north (90) and south (270), so 120 degrees reads N 30d W
  // and 200 degrees reads S 70d W at precision 0.
  double fromMeridian = degrees < 180.0 ? std::fabs(90.0 - degrees) : std::fabs(270.0 - degrees);
  return std::string(northSouth) + " " + degreesMinutesSeconds(fromMeridian, precision, zeros) + " " + eastWest;
}

std::string angleText(double radians, int unit, int precision, ky::db::Zeros zeros, const ky::db::UnitSettings& units) {
  double angle = ky::db::normalizedAngle(radians);
  double degrees = angle * 180.0 / std::numbers::pi;
  // The test uses the rounded text, since 359.999 at precision 2 would otherwise show as 360.00
  // instead of 0.
  if (std::stod(ky::db::fixedText(degrees, precision, ky::db::Zeros::Keep)) >= 360.0) degrees = 0.0;
  switch (unit) {
    case KyDb::kDegrees:
      return ky::db::fixedText(degrees, precision, zeros);
    case KyDb::kDegMinSec:
      return degreesMinutesSeconds(degrees, precision, zeros);
    case KyDb::kGrads:
      return ky::db::fixedText(angle * 200.0 / std::numbers::pi, precision, zeros) + "g";
    case KyDb::kRadians:
      return ky::db::fixedText(angle, precision, zeros) + "r";
    case KyDb::kSurveyors:
      return bearing(ky::db::directionOf(angle, units), precision, zeros);
  }
  return {};
}

}  // namespace

int kydbAngToS(double value, int unit, int precision, KyChar* buffer, std::size_t bufferLength) {
  ky::db::UnitSettings units = ky::db::currentUnits();
  if (unit == -1) unit = units.aunits;
  if (precision == -1) precision = units.auprec;
  if (!std::isfinite(value) || precision < 0 || precision > kHighPrecision)
    return ky::db::storeText({}, buffer, bufferLength);
  return ky::db::storeText(angleText(value, unit, precision, ky::db::Zeros::Keep, units), buffer, bufferLength);
}

int kydbAngToSHighPrecision(double value, int unit, KyChar* buffer, std::size_t bufferLength) {
  ky::db::UnitSettings units = ky::db::currentUnits();
  if (unit == -1) unit = units.aunits;
  if (!std::isfinite(value)) return ky::db::storeText({}, buffer, bufferLength);
  return ky::db::storeText(angleText(value, unit, kHighPrecision, ky::db::Zeros::Trim, units), buffer, bufferLength);
}
