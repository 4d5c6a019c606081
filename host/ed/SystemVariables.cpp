/*
 * Reads and sets system variables by name through the entries findSysVar returns. Setting from
 * text first turns the text into a value of the variable's kind, then joins the path for typed
 * values, which checks kind and range before the entry's setter runs. A setter reached this way
 * gets a long for Short and Long, a finite double for Real and a string for Text. Failures come
 * back as a message.
 */
#include "host/ed/SystemVariables.h"

#include <charconv>
#include <cmath>

#include "host/ed/SystemVariableTable.h"

namespace ky::ed {
namespace {

// Characters outside ASCII become '?', so a number that contains one fails to parse instead of
// being read without it.
std::string narrow(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) out += c < 128 ? char(c) : '?';
  return out;
}

std::string rangeText(const SysVarEntry& entry) {
  std::string name = narrow(entry.name);
  switch (entry.info.kind) {
    case VarKind::Short:
    case VarKind::Long:
      return name + " takes an integer from " + std::to_string(long(entry.info.minimum)) + " to " +
             std::to_string(long(entry.info.maximum));
    case VarKind::Real:
      return name + " takes a finite number";
    case VarKind::Text:
      return name + " takes a text";
  }
  return name;
}

// The value converted to the variable's kind when it fits its range.
std::optional<VarValue> fitted(const SysVarEntry& entry, const VarValue& value) {
  switch (entry.info.kind) {
    case VarKind::Short:
    case VarKind::Long: {
      // The integer kinds take only a long here; a double is refused even when it is whole, such
      // as 4.0.
      const long* number = std::get_if<long>(&value);
      if (number == nullptr || *number < entry.info.minimum || *number > entry.info.maximum) return std::nullopt;
      return value;
    }
    case VarKind::Real: {
      // A long is widened, so 2 becomes 2.0. A text becomes NaN, which the finite test refuses
      // together with the infinities.
      double number = std::holds_alternative<long>(value)     ? double(std::get<long>(value))
                      : std::holds_alternative<double>(value) ? std::get<double>(value)
                                                              : NAN;
      if (!std::isfinite(number) || number < entry.info.minimum || number > entry.info.maximum) return std::nullopt;
      return VarValue(number);
    }
    case VarKind::Text:
      if (!std::holds_alternative<std::u16string>(value)) return std::nullopt;
      return value;
  }
  return std::nullopt;
}

template <class Number>
std::optional<Number> parseNumber(std::u16string_view text) {
  std::string ascii = narrow(text);
  Number number{};
  auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), number);
  // The whole text must be used up: "12abc" stops at 'a' and gives none. A leading space or plus
  // sign also gives none, because from_chars accepts neither.
  if (error != std::errc() || end != ascii.data() + ascii.size() || ascii.empty()) return std::nullopt;
  return number;
}

// An integer written as any number with a whole value: 1, 1.0 or 1e0.
std::optional<long> wholeNumber(std::u16string_view text) {
  // For "1e0" the integer parse stops at 'e', so the text is read again as 1.0, which equals its
  // truncation and gives 1; "2.5" gives none.
  if (auto number = parseNumber<long>(text)) return number;
  auto number = parseNumber<double>(text);
  if (!number || *number != std::trunc(*number) || std::fabs(*number) > 1e15) return std::nullopt;
  return static_cast<long>(*number);
}

}  // namespace

std::optional<SysVarInfo> sysVarInfo(std::u16string_view name) {
  const SysVarEntry* entry = findSysVar(name);
  return entry == nullptr ? std::nullopt : std::optional(entry->info);
}

// None means either an unknown name or a getter that had no value to give.
std::optional<VarValue> sysVarValue(std::u16string_view name) {
  const SysVarEntry* entry = findSysVar(name);
  return entry == nullptr ? std::nullopt : entry->get();
}

std::string setSysVar(std::u16string_view name, const VarValue& value) {
  const SysVarEntry* entry = findSysVar(name);
  if (entry == nullptr) return "unknown system variable " + narrow(name);
  std::optional<VarValue> checked = fitted(*entry, value);
  if (!checked) return rangeText(*entry);
  return entry->set(*checked);
}

std::string setSysVarFromText(std::u16string_view name, std::u16string_view text) {
  const SysVarEntry* entry = findSysVar(name);
  if (entry == nullptr) return "unknown system variable " + narrow(name);
  std::optional<VarValue> value;
  switch (entry->info.kind) {
    case VarKind::Short:
    case VarKind::Long:
      if (auto number = wholeNumber(text)) value = *number;
      break;
    case VarKind::Real:
      if (auto number = parseNumber<double>(text)) value = *number;
      break;
    case VarKind::Text:
      value = std::u16string(text);
      break;
  }
  // Parsing settles only the kind; setSysVar still checks the range. Without a parsed value the
  // answer is the text saying what the variable takes.
  return value ? setSysVar(name, *value) : rangeText(*entry);
}

}  // namespace ky::ed
