/*
 * Reads distances and angles from text, the counterpart of the formatting functions. The public
 * functions settle the unit, reduce the text to trimmed ASCII and hand it to a parser for that
 * unit. The parsers split the text at its marks and pass each piece to one strict number reader,
 * so stray characters make the whole text fail. An empty optional carries a failure up to the
 * point where it becomes an error code, and the caller's value is then left untouched.
 */
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "host/db/KyDb.h"
#include "host/db/KyResultCodes.h"
#include "host/db/UnitSettings.h"
#include "host/db/Units.h"

// Reading distances and angles back. Text is ASCII apart from the degree sign; anything else,
// or anything left over, is not a number.

namespace {

std::optional<std::string> narrow(const KyChar* text) {
  if (text == nullptr) return std::nullopt;
  std::string result;
  for (const KyChar* c = text; *c != 0; ++c) {
    if (*c == u'\u00B0') {
      result.push_back('d');
    } else if (*c < 0x80) {
      result.push_back(static_cast<char>(*c));
    } else {
      return std::nullopt;
    }
  }
  std::size_t first = result.find_first_not_of(' ');
  std::size_t last = result.find_last_not_of(' ');
  // Blank text fails here, so the parsers receive at least one character and may look at the first
  // one without checking.
  if (first == std::string::npos) return std::nullopt;
  return result.substr(first, last - first + 1);
}

// A whole text as one real number.
std::optional<double> number(std::string_view text) {
  // from_chars does not accept a leading plus sign, so one is removed. Empty text is left as it is
  // and fails in the conversion.
  if (text.empty() || text.front() == '+') text.remove_prefix(text.empty() ? 0 : 1);
  double value = 0.0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Stopping before the end means something was left over. The finite test is needed because
  // from_chars also reads "inf" and "nan".
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// "2.5", "2 1/2", "2-1/2", "1/2" (no sign).
std::optional<double> inches(std::string_view text) {
  std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return number(text);
  // The last space or dash before the slash separates the whole part from the fraction. In "2-1/2"
  // it is at index 1, giving 2 and "1/2", so 2.5; in "1/2" there is none and the whole part is 0.
  std::size_t split = text.find_last_of(" -", slash);
  std::optional<double> whole = split == std::string_view::npos ? 0.0 : number(text.substr(0, split));
  std::string_view fractionText = split == std::string_view::npos ? text : text.substr(split + 1);
  // The slash is searched for again because its position is now counted from the start of the
  // fraction.
  slash = fractionText.find('/');
  std::optional<double> numerator = number(fractionText.substr(0, slash));
  std::optional<double> denominator = number(fractionText.substr(slash + 1));
  if (!whole || !numerator || !denominator || *denominator == 0.0 || *whole < 0.0 || *numerator < 0.0) {
    return std::nullopt;
  }
  return *whole + *numerator / *denominator;
}

// "1'-2 1/2\"", "1'", "14\"", "14" (no sign).
std::optional<double> feetAndInches(std::string_view text) {
  if (!text.empty() && text.back() == '"') text.remove_suffix(1);
  std::size_t tick = text.find('\'');
  if (tick == std::string_view::npos) return inches(text);
  std::optional<double> feet = number(text.substr(0, tick));
  std::string_view rest = text.substr(tick + 1);
  while (!rest.empty() && (rest.front() == '-' || rest.front() == ' ')) rest.remove_prefix(1);
  std::optional<double> inchPart = rest.empty() ? 0.0 : inches(rest);
  if (!feet || !inchPart) return std::nullopt;
  return *feet * 12.0 + *inchPart;
}

std::optional<double> distance(std::string_view text, int unit) {
  // The sign is removed before parsing so that it covers the whole value: -1'-6" is -18, not -12
  // plus 6. A lone "-" leaves empty text, which the number reader refuses.
  bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::optional<double> value;
  switch (unit) {
    case KyDb::kUnitsScientific:
    case KyDb::kUnitsDecimal: value = number(text); break;
    case KyDb::kUnitsEngineering:
    case KyDb::kUnitsArchitectural: value = feetAndInches(text); break;
    case KyDb::kUnitsFractional: value = inches(text); break;
  }
  if (!value) return std::nullopt;
  return negative ? -*value : *value;
}

// "30d15'10.5\"", "30d", "30.25" (degrees).
std::optional<double> degrees(std::string_view text) {
  std::size_t d = text.find('d');
  if (d == std::string_view::npos) return number(text);
  std::optional<double> whole = number(text.substr(0, d));
  std::string_view rest = text.substr(d + 1);
  double minutes = 0.0;
  double seconds = 0.0;
  if (std::size_t tick = rest.find('\''); tick != std::string_view::npos) {
    std::optional<double> m = number(rest.substr(0, tick));
    if (!m) return std::nullopt;
    minutes = *m;
    rest = rest.substr(tick + 1);
  }
  if (!rest.empty()) {
    // Whatever follows the minutes has to be seconds closed by a quote, so "30d15" is refused.
    if (rest.back() != '"') return std::nullopt;
    std::optional<double> s = number(rest.substr(0, rest.size() - 1));
    if (!s) return std::nullopt;
    seconds = *s;
  }
  if (!whole) return std::nullopt;
  return *whole + minutes / 60.0 + seconds / 3600.0;
}

std::optional<double> bearing(std::string_view text, const ky::db::UnitSettings& units) {
  constexpr struct {
    char name;
    double direction;
  } kPoles[] = {{'E', 0.0}, {'N', 90.0}, {'W', 180.0}, {'S', 270.0}};
  for (const auto& pole : kPoles) {
    // A single letter names a compass direction outright, matching what the formatter writes for
    // these.
    if (text.size() == 1 && text[0] == pole.name) return ky::db::angleOf(pole.direction * std::numbers::pi / 180.0, units);
  }
  // Three characters leave at least one between the two letters for the angle.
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
  // The angle is turned back into a direction counter-clockwise from east: "N 60d E" is 90 - 60 =
  // 30, and "S 70d W" is 270 - 70 = 200.
  double direction = north ? (east ? 90.0 - *fromMeridian : 90.0 + *fromMeridian)
                           : (east ? 270.0 + *fromMeridian : 270.0 - *fromMeridian);
  return ky::db::angleOf(direction * std::numbers::pi / 180.0, units);
}

std::optional<double> angle(std::string_view text, int unit, const ky::db::UnitSettings& units) {
  // Surveyor's input that does not look like a bearing goes on to the plain angle forms below.
  if (unit == KyDb::kSurveyors && (text.front() == 'N' || text.front() == 'S' || text.size() == 1)) {
    return bearing(text, units);
  }
  bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  // Removing the sign may leave nothing, and the suffix tests below need a last character.
  if (text.empty()) return std::nullopt;
  std::optional<double> radians;
  // A 'g' or 'r' suffix wins over the requested unit, so "100g" is a quarter turn even when
  // degrees are asked for.
  if (text.back() == 'g') {
    std::optional<double> grads = number(text.substr(0, text.size() - 1));
    if (grads) radians = *grads * std::numbers::pi / 200.0;
  } else if (text.back() == 'r') {
    radians = number(text.substr(0, text.size() - 1));
  } else if (unit == KyDb::kGrads) {
    std::optional<double> grads = number(text);
    if (grads) radians = *grads * std::numbers::pi / 200.0;
  } else if (unit == KyDb::kRadians) {
    radians = number(text);
  } else {
    std::optional<double> value = degrees(text);
    if (value) radians = *value * std::numbers::pi / 180.0;
  }
  if (!radians) return std::nullopt;
  // The sign is applied before normalizing, so "-90" in degrees comes back as three quarters of a
  // turn.
  return ky::db::normalizedAngle(negative ? -*radians : *radians);
}

int result(std::optional<double> value, double* out) {
  if (!value) return RTERROR;
  *out = *value;
  return RTNORM;
}

}  // namespace

int kydbDisToF(const KyChar* text, int unit, double* value) {
  if (value == nullptr) return RTERROR;
  if (unit == -1) unit = ky::db::currentUnits().lunits;
  // The range is checked after -1 is replaced, so it covers the current setting too.
  if (unit < KyDb::kUnitsScientific || unit > KyDb::kUnitsFractional) return RTERROR;
  std::optional<std::string> ascii = narrow(text);
  return ascii ? result(distance(*ascii, unit), value) : RTERROR;
}

int kydbAngToF(const KyChar* text, int unit, double* value) {
  if (value == nullptr) return RTERROR;
  ky::db::UnitSettings units = ky::db::currentUnits();
  if (unit == -1) unit = units.aunits;
  if (unit < KyDb::kDegrees || unit > KyDb::kSurveyors) return RTERROR;
  std::optional<std::string> ascii = narrow(text);
  return ascii ? result(angle(*ascii, unit, units), value) : RTERROR;
}
