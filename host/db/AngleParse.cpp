/*
 * Reads an angle typed by the user and gives it in radians. kydbAngToF settles the unit and
 * narrows the text to ASCII, angle() takes off the sign and picks a reader by suffix or unit, and
 * bearing() uses degrees() for the part between its compass letters. Text that cannot be read
 * travels up as an empty optional, which numberResult turns into the result code.
 */
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

#include "host/db/KyDb.h"
#include "host/db/KyResultCodes.h"
#include "host/db/UnitSettings.h"
#include "host/db/UnitText.h"
#include "host/db/Units.h"

// Angles read back from text in the five angular unit systems.

namespace {

using ky::db::wholeNumber;

// "30d15'10.5\"", "30d", "30.25" (degrees).
std::optional<double> degrees(std::string_view text) {
  std::size_t d = text.find('d');
  if (d == std::string_view::npos) return wholeNumber(text);
  std::optional<double> whole = wholeNumber(text.substr(0, d));
  std::string_view rest = text.substr(d + 1);
  double minutes = 0.0;
  double seconds = 0.0;
  if (std::size_t tick = rest.find('\''); tick != std::string_view::npos) {
    std::optional<double> m = wholeNumber(rest.substr(0, tick));
    if (!m) return std::nullopt;
    minutes = *m;
    rest = rest.substr(tick + 1);
  }
  // What follows the minutes must be seconds closed by a double quote, so 30d15 is refused while
  // 30d10" is accepted without minutes.
  if (!rest.empty()) {
    if (rest.back() != '"') return std::nullopt;
    std::optional<double> s = wholeNumber(rest.substr(0, rest.size() - 1));
    if (!s) return std::nullopt;
    seconds = *s;
  }
  if (!whole) return std::nullopt;
  // 30d15'10.5" gives 30 + 0.25 + 0.0029, about 30.2529 degrees.
  return *whole + minutes / 60.0 + seconds / 3600.0;
}

std::optional<double> bearing(std::string_view text, const ky::db::UnitSettings& units) {
  constexpr struct {
    char name;
    double direction;
  } kPoles[] = {{'E', 0.0}, {'N', 90.0}, {'W', 180.0}, {'S', 270.0}};
  for (const auto& pole : kPoles) {
    if (text.size() == 1 && text[0] == pole.name)
      return ky::db::angleOf(pole.direction * std::numbers::pi / 180.0, units);
  }
  // Apart from a lone pole letter, a bearing needs N or S, an angle and E or W, hence at least
  // three characters.
  if (text.size() < 3 || (text.front() != 'N' && text.front() != 'S') || (text.back() != 'E' && text.back() != 'W')) {
    return std::nullopt;
  }
  std::string_view middle = text.substr(1, text.size() - 2);
  while (!middle.empty() && middle.front() == ' ') middle.remove_prefix(1);
  while (!middle.empty() && middle.back() == ' ') middle.remove_suffix(1);
  std::optional<double> fromMeridian = degrees(middle);
  if (!fromMeridian || *fromMeridian < 0.0 || *fromMeridian > 90.0) return std::nullopt;
  bool north = text.front() == 'N';
  bool east = text.back() == 'E';
  // N 30d W gives 90 + 30 = 120 degrees and S 70d W gives 270 - 70 = 200, the reverse of how
  // bearings are written.
  double direction = north ? (east ? 90.0 - *fromMeridian : 90.0 + *fromMeridian)
                           : (east ? 270.0 + *fromMeridian : 270.0 - *fromMeridian);
  return ky::db::angleOf(direction * std::numbers::pi / 180.0, units);
}

// A g or r at the end overrides the unit asked for: 100g is a quarter turn even when degrees are
// current. In surveyor's units, text that does not look like a bearing is read as degrees.
std::optional<double> angle(std::string_view text, int unit, const ky::db::UnitSettings& units) {
  if (unit == KyDb::kSurveyors && (text.front() == 'N' || text.front() == 'S' || text.size() == 1)) {
    return bearing(text, units);
  }
  bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  // A lone minus sign leaves nothing, and back() below needs at least one character.
  if (text.empty()) return std::nullopt;
  std::optional<double> radians;
  if (text.back() == 'g') {
    std::optional<double> grads = wholeNumber(text.substr(0, text.size() - 1));
    if (grads) radians = *grads * std::numbers::pi / 200.0;
  } else if (text.back() == 'r') {
    radians = wholeNumber(text.substr(0, text.size() - 1));
  } else if (unit == KyDb::kGrads) {
    std::optional<double> grads = wholeNumber(text);
    if (grads) radians = *grads * std::numbers::pi / 200.0;
  } else if (unit == KyDb::kRadians) {
    radians = wholeNumber(text);
  } else {
    std::optional<double> value = degrees(text);
    if (value) radians = *value * std::numbers::pi / 180.0;
  }
  if (!radians) return std::nullopt;
  // The sign is applied after conversion, so it covers minutes and seconds as well as degrees.
  return ky::db::normalizedAngle(negative ? -*radians : *radians);
}

}  // namespace
int kydbAngToF(const KyChar* text, int unit, double* value) {
  if (value == nullptr) return RTERROR;
  ky::db::UnitSettings units = ky::db::currentUnits();
  if (unit == -1) unit = units.aunits;
  if (unit < KyDb::kDegrees || unit > KyDb::kSurveyors) return RTERROR;
  std::optional<std::string> ascii = ky::db::asciiText(text);
  return ascii ? ky::db::numberResult(angle(*ascii, unit, units), value) : RTERROR;
}
