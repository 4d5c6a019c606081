/*
 * Converts distances both ways between a double and text in the linear unit systems. The writing
 * functions resolve -1 to the current unit, then distanceText picks a format; kydbDisToF does the
 * same for reading through distance(). Writers round to the shown precision before splitting a
 * value into parts, and readers take off the sign before looking at the parts. Text that cannot be
 * read becomes an empty optional, and a value that is not finite becomes empty text.
 */
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "host/db/KyDb.h"
#include "host/db/KyResultCodes.h"
#include "host/db/UnitSettings.h"
#include "host/db/UnitText.h"
#include "host/db/Units.h"

// Distances in the five linear unit systems; drawing units are inches where feet are shown.

namespace {

using ky::db::kHighPrecision;
using ky::db::wholeNumber;

std::string scientific(double value, int precision, ky::db::Zeros zeros) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*E", precision, value);
  std::string text = buffer;
  std::size_t exponent = text.find('E');
  std::string mantissa = text.substr(0, exponent);
  // Only zeros after a decimal point may go: 2000 at precision 3 turns from 2.000E+03 into 2E+03.
  // Without the test, a mantissa of 0 at precision 0 would be stripped to nothing.
  if (zeros == ky::db::Zeros::Trim && mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  return mantissa + text.substr(exponent);
}

// Whole part and reduced fraction of a positive value, to 1/2^precision.
std::string fraction(double value, int precision) {
  // Precision is a power of two here: 4 means sixteenths. 2.625 becomes 42 sixteenths, then 2 and
  // 10/16, which the loop reduces to 5/8.
  long denominator = 1L << precision;
  long long units = std::llround(value * static_cast<double>(denominator));
  long long whole = units / denominator;
  long long numerator = units % denominator;
  while (numerator != 0 && numerator % 2 == 0) {
    numerator /= 2;
    denominator /= 2;
  }
  if (numerator == 0) return std::to_string(whole);
  std::string part = std::to_string(numerator) + "/" + std::to_string(denominator);
  return whole == 0 ? part : std::to_string(whole) + " " + part;
}

std::string signedFraction(double value, int precision) {
  std::string text = fraction(std::fabs(value), precision);
  // A small negative value that rounds to 0 is shown without a minus sign.
  return value < 0.0 && text != "0" ? "-" + text : text;
}

std::string feetAndInches(double value, int precision, bool architectural, ky::db::Zeros zeros) {
  double magnitude = std::fabs(value);
  double step = architectural ? 1.0 / static_cast<double>(1L << precision) : std::pow(10.0, -precision);
  // Rounding first lets inches carry into feet: 11.999 at precision 2 in engineering units becomes
  // 12, shown as 1 foot 0 inches and not as 12 inches. The sign also depends on the rounded value,
  // so -0.001 shows as zero without a minus.
  double rounded = std::round(magnitude / step) * step;
  std::string sign = value < 0.0 && rounded > 0.0 ? "-" : "";
  // The tolerance keeps a value just under a whole foot through floating-point error from losing
  // that foot, and max() below clears the tiny negative remainder this can leave.
  long long feet = static_cast<long long>(std::floor(rounded / 12.0 + 1e-12));
  double inches = std::max(0.0, rounded - static_cast<double>(feet) * 12.0);
  std::string inchText = architectural ? fraction(inches, precision) : ky::db::fixedText(inches, precision, zeros);
  return sign + std::to_string(feet) + "'-" + inchText + "\"";
}

std::string distanceText(double value, int unit, int precision, ky::db::Zeros zeros) {
  switch (unit) {
    case KyDb::kUnitsScientific:
      return scientific(value, precision, zeros);
    case KyDb::kUnitsDecimal:
      return ky::db::fixedText(value, precision, zeros);
    case KyDb::kUnitsEngineering:
      return feetAndInches(value, precision, false, zeros);
    case KyDb::kUnitsArchitectural:
      return feetAndInches(value, precision, true, zeros);
    case KyDb::kUnitsFractional:
      return signedFraction(value, precision);
  }
  return {};
}

// "2.5", "2 1/2", "2-1/2", "1/2" (no sign).
std::optional<double> inches(std::string_view text) {
  std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return wholeNumber(text);
  // The last space or hyphen before the slash parts the whole number from the fraction: 2-1/2
  // splits into 2 and 1/2, giving 2.5. With no separator the whole part is 0.
  std::size_t split = text.find_last_of(" -", slash);
  std::optional<double> whole = split == std::string_view::npos ? 0.0 : wholeNumber(text.substr(0, split));
  std::string_view fractionText = split == std::string_view::npos ? text : text.substr(split + 1);
  // The slash is searched again because its position has shifted in the shortened text.
  slash = fractionText.find('/');
  std::optional<double> numerator = wholeNumber(fractionText.substr(0, slash));
  std::optional<double> denominator = wholeNumber(fractionText.substr(slash + 1));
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
  std::optional<double> feet = wholeNumber(text.substr(0, tick));
  std::string_view rest = text.substr(tick + 1);
  while (!rest.empty() && (rest.front() == '-' || rest.front() == ' ')) rest.remove_prefix(1);
  // 1'-2 1/2" gives 12 + 2.5 = 14.5, and 1' alone counts as 12 with no inches.
  std::optional<double> inchPart = rest.empty() ? 0.0 : inches(rest);
  if (!feet || !inchPart) return std::nullopt;
  return *feet * 12.0 + *inchPart;
}

std::optional<double> distance(std::string_view text, int unit) {
  // The minus covers the whole distance, so -1'-6" is -18 and not -12 + 6.
  bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::optional<double> value;
  switch (unit) {
    case KyDb::kUnitsScientific:
    case KyDb::kUnitsDecimal:
      value = wholeNumber(text);
      break;
    case KyDb::kUnitsEngineering:
    case KyDb::kUnitsArchitectural:
      value = feetAndInches(text);
      break;
    case KyDb::kUnitsFractional:
      value = inches(text);
      break;
  }
  if (!value) return std::nullopt;
  return negative ? -*value : *value;
}

}  // namespace

int kydbRToS(double value, int unit, int precision, KyChar* buffer, std::size_t bufferLength) {
  ky::db::UnitSettings units = ky::db::currentUnits();
  if (unit == -1) unit = units.lunits;
  if (precision == -1) precision = units.luprec;
  // The check follows the -1 replacement, so a precision taken from the settings must be in range
  // too.
  if (!std::isfinite(value) || precision < 0 || precision > kHighPrecision)
    return ky::db::storeText({}, buffer, bufferLength);
  return ky::db::storeText(distanceText(value, unit, precision, ky::db::Zeros::Keep), buffer, bufferLength);
}

int kydbRToSHighPrecision(double value, int unit, KyChar* buffer, std::size_t bufferLength) {
  if (unit == -1) unit = ky::db::currentUnits().lunits;
  if (!std::isfinite(value)) return ky::db::storeText({}, buffer, bufferLength);
  // Full precision with trailing zeros trimmed suits edit boxes, where the text is read back
  // later.
  return ky::db::storeText(distanceText(value, unit, kHighPrecision, ky::db::Zeros::Trim), buffer, bufferLength);
}

int kydbDisToF(const KyChar* text, int unit, double* value) {
  if (value == nullptr) return RTERROR;
  if (unit == -1) unit = ky::db::currentUnits().lunits;
  if (unit < KyDb::kUnitsScientific || unit > KyDb::kUnitsFractional) return RTERROR;
  std::optional<std::string> ascii = ky::db::asciiText(text);
  return ascii ? ky::db::numberResult(distance(*ascii, unit), value) : RTERROR;
}
