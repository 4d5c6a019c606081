/*
 * Decides what kind of value a group code carries, reads and checks that value's text, and writes
 * numbers back as text. The kind comes from one table made at compile time, and the number checks
 * use the same parsers that read the values, so text that passes as a number also parses.
 * numberSpellingOf reduces the way a number is written to one byte, from which spellNumber makes
 * the text again, so a number can be written as the file had it without its text being kept.
 */
#include "host/dxf/GroupCode.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace ky::dxf {

namespace {

struct CodeRange {
  int first;
  int last;
  ValueType type;
};

// Both ends belong to a range. Codes in the gaps, such as 80 to 89, stay invalid.
constexpr CodeRange kCodeRanges[] = {
    {0, 4, ValueType::String},       {5, 5, ValueType::Handle},       {6, 9, ValueType::String},
    {10, 59, ValueType::Double},     {60, 79, ValueType::Int16},      {90, 99, ValueType::Int32},
    {100, 102, ValueType::String},   {105, 105, ValueType::Handle},   {110, 149, ValueType::Double},
    {160, 169, ValueType::Int64},    {170, 179, ValueType::Int16},    {210, 239, ValueType::Double},
    {270, 289, ValueType::Int16},    {290, 299, ValueType::Bool},     {300, 309, ValueType::String},
    {310, 319, ValueType::Binary},   {320, 369, ValueType::Handle},   {370, 389, ValueType::Int16},
    {390, 399, ValueType::Handle},   {400, 409, ValueType::Int16},    {410, 419, ValueType::String},
    {420, 429, ValueType::Int32},    {430, 439, ValueType::String},   {440, 459, ValueType::Int32},
    {460, 469, ValueType::Double},   {470, 479, ValueType::String},   {480, 481, ValueType::Handle},
    {999, 1003, ValueType::String},  {1004, 1004, ValueType::Binary}, {1005, 1005, ValueType::Handle},
    {1006, 1009, ValueType::String}, {1010, 1059, ValueType::Double}, {1060, 1070, ValueType::Int16},
    {1071, 1071, ValueType::Int32},
};

// Must be the highest code of the ranges: a code past it would index outside the array while the
// table is computed, which does not compile.
constexpr int kLastCode = 1071;
constexpr std::int8_t kInvalid = -1;

// Every code's type at its index, since each group of a file asks for it on reading and writing.
constexpr std::array<std::int8_t, kLastCode + 1> kTypeOfCode = [] {
  std::array<std::int8_t, kLastCode + 1> types{};
  types.fill(kInvalid);
  for (const CodeRange& range : kCodeRanges) {
    for (int code = range.first; code <= range.last; ++code) types[code] = static_cast<std::int8_t>(range.type);
  }
  return types;
}();

std::int8_t typeIndexOf(int code) { return code >= 0 && code <= kLastCode ? kTypeOfCode[code] : kInvalid; }

bool isHexDigits(std::string_view text) {
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

bool isValidGroupCode(int code) { return typeIndexOf(code) != kInvalid; }

// A code in no range counts as a string, so any text is valid for it; isValidGroupCode tells the
// two cases apart.
ValueType valueTypeOf(int code) {
  std::int8_t type = typeIndexOf(code);
  return type == kInvalid ? ValueType::String : static_cast<ValueType>(type);
}

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// from_chars takes neither leading blanks nor a plus sign, so both are removed first, and the
// whole rest must be used up: " +1.50 " gives 1.5 and "1.5x" gives nothing. It does accept "inf"
// and "nan", hence the test for a finite value.
std::optional<double> parseDouble(std::string_view text) {
  text = trimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
  text = trimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Hexadecimal without sign or prefix: "1F" gives 31, while "0x1F" stops at the x and gives
// nothing, as does a value beyond 64 bits.
std::optional<std::uint64_t> parseHandle(std::string_view text) {
  text = trimBlanks(text);
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool isValidValue(int code, std::string_view text) { return isValidValue(valueTypeOf(code), text); }

// Text for a handle passes whatever it holds; whether it can be read as one shows only in
// parseHandle.
bool isValidValue(ValueType type, std::string_view text) {
  switch (type) {
    case ValueType::String:
    case ValueType::Handle:
      return true;
    case ValueType::Binary:
      return isHexDigits(trimBlanks(text));
    case ValueType::Double:
      return parseDouble(text).has_value();
    case ValueType::Int16:
    case ValueType::Int32:
    case ValueType::Int64:
    case ValueType::Bool:
      return parseInteger(text).has_value();
  }
  return false;
}

std::string formatDouble(double value) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, error == std::errc() ? end : buffer);
  // A whole number gets a point, 5 becoming "5.0"; looking for the n leaves "inf" and "nan" as
  // they are.
  if (text.find_first_of(".en") == std::string::npos) text += ".0";
  return text;
}

namespace {

// A fixed spelling is kFixed plus the count of decimals: "2.50" is 4, and 17 decimals make 19, the
// highest in use.
constexpr std::uint8_t kShortestWithPoint = 0;
constexpr std::uint8_t kShortest = 1;
constexpr std::uint8_t kFixed = 2;
constexpr int kMostDecimals = 17;

std::string spelled(double value, std::uint8_t spelling) {
  if (spelling == kShortestWithPoint) return formatDouble(value);
  char buffer[64];
  std::to_chars_result written = spelling == kShortest ? std::to_chars(buffer, buffer + sizeof buffer, value)
                                                       : std::to_chars(buffer, buffer + sizeof buffer, value,
                                                                       std::chars_format::fixed, spelling - kFixed);
  // The fixed text of a huge value such as 1e300 does not fit the buffer and comes back empty,
  // which matches neither the text nor the value the callers compare it with.
  return std::string(buffer, written.ec == std::errc() ? written.ptr : buffer);
}

}  // namespace

std::optional<std::uint8_t> numberSpellingOf(std::string_view text) {
  std::optional<double> value = parseDouble(text);
  if (!value) return std::nullopt;
  // formatDouble is the shortest text with ".0" added where it has no point, exponent or "nan".
  std::string shortest = spelled(*value, kShortest);
  bool hasPoint = shortest.find_first_of(".en") != std::string::npos;
  // Where the shortest text has a point, both shortest spellings agree on it. Taking the one with
  // a point matters once the value changes: "2.5" changed to 3 is written "3.0", not "3".
  if (shortest == text) return hasPoint ? kShortestWithPoint : kShortest;
  if (!hasPoint && text.size() == shortest.size() + 2 && text.starts_with(shortest) && text.ends_with(".0"))
    return kShortestWithPoint;
  std::size_t point = text.find('.');
  if (point == std::string_view::npos || text.find_first_of("eE") != std::string_view::npos) return std::nullopt;
  std::size_t decimals = text.size() - point - 1;
  // Tested before the cast, since a large count would wrap in a byte.
  if (decimals > kMostDecimals) return std::nullopt;
  auto fixed = static_cast<std::uint8_t>(kFixed + decimals);
  if (spelled(*value, fixed) == text) return fixed;
  return std::nullopt;
}

// The shortest spellings always read back as their value; a fixed count of decimals may not.
std::string spellNumber(double value, std::uint8_t spelling) {
  if (spelling > kFixed + kMostDecimals) return formatDouble(value);
  std::string text = spelled(value, spelling);
  // With two decimals 0.126 becomes "0.13", which reads back as another number, so it is written
  // as "0.126" instead.
  if (spelling < kFixed || parseDouble(text) == value) return text;
  return formatDouble(value);
}

// to_chars writes lower case and no leading zeros, so 31 ends as "1F" and 0 as "0".
std::string formatHandle(std::uint64_t handle) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, handle, 16);
  std::string text(buffer, error == std::errc() ? end : buffer);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace ky::dxf
