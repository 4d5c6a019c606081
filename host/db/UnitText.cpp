/*
 * Provides the steps that conversions between text and numbers have in common. Input is narrowed
 * to ASCII and then read as a number; output is formatted and then copied to the caller's buffer.
 * Missing optionals and empty text stand for failure until the last step turns them into a result
 * code.
 */
#include "host/db/UnitText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "host/db/KyResultCodes.h"

namespace ky::db {

std::optional<std::string> asciiText(const KyChar* text) {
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
  if (first == std::string::npos) return std::nullopt;
  return result.substr(first, last - first + 1);
}

std::optional<double> wholeNumber(std::string_view text) {
  // from_chars takes no leading plus sign, so one is dropped; empty text stays empty and fails
  // below.
  if (text.empty() || text.front() == '+') text.remove_prefix(text.empty() ? 0 : 1);
  double value = 0.0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string fixedText(double value, int precision, Zeros zeros) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", precision, value);
  std::string text = buffer;
  // Without a decimal point the zeros belong to the number itself, so "100" is not trimmed.
  if (zeros == Zeros::Trim && text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // A minus sign in front of nothing but zeros is dropped, so -0.001 at two places gives "0.00",
  // or "0" when trimmed.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

int numberResult(std::optional<double> value, double* out) {
  if (!value) return RTERROR;
  *out = *value;
  return RTNORM;
}

int storeText(const std::string& text, KyChar* buffer, std::size_t bufferLength) {
  if (buffer == nullptr || bufferLength == 0) return RTERROR;
  // The extra one is for the terminator; text that does not fit is not cut short.
  if (text.empty() || text.size() + 1 > bufferLength) {
    buffer[0] = 0;
    return RTERROR;
  }
  for (std::size_t i = 0; i < text.size(); ++i) buffer[i] = static_cast<KyChar>(text[i]);
  buffer[text.size()] = 0;
  return RTNORM;
}

}  // namespace ky::db
