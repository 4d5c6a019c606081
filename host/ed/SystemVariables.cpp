#include "host/ed/SystemVariables.h"

#include <charconv>
#include <cmath>

#include "host/ed/DrawingUnitVariables.h"

namespace ky::ed {
namespace {

long g_errno = 0;
long g_fieldDisplay = 1;

struct SysVarEntry {
  std::u16string_view name;
  SysVarInfo info;
  VarValue (*get)();
  void (*set)(const VarValue&);
};

constexpr double kAnyShort = 32767.0;

const SysVarEntry kVariables[] = {
    {u"ERRNO", {VarKind::Short, -kAnyShort - 1, kAnyShort},
     [] { return VarValue(g_errno); }, [](const VarValue& v) { g_errno = std::get<long>(v); }},
    {u"FIELDDISPLAY", {VarKind::Short, 0, 1},
     [] { return VarValue(g_fieldDisplay); }, [](const VarValue& v) { g_fieldDisplay = std::get<long>(v); }},
    {u"LUNITS", {VarKind::Short, 1, 5}, [] { return VarValue(long(unitVariables().lunits())); },
     [](const VarValue& v) { unitVariables().setLunits(int(std::get<long>(v))); }},
    {u"LUPREC", {VarKind::Short, 0, 8}, [] { return VarValue(long(unitVariables().luprec())); },
     [](const VarValue& v) { unitVariables().setLuprec(int(std::get<long>(v))); }},
    {u"AUNITS", {VarKind::Short, 0, 4}, [] { return VarValue(long(unitVariables().aunits())); },
     [](const VarValue& v) { unitVariables().setAunits(int(std::get<long>(v))); }},
    {u"AUPREC", {VarKind::Short, 0, 8}, [] { return VarValue(long(unitVariables().auprec())); },
     [](const VarValue& v) { unitVariables().setAuprec(int(std::get<long>(v))); }},
    {u"ANGBASE", {VarKind::Real, -1e100, 1e100}, [] { return VarValue(unitVariables().angbase()); },
     [](const VarValue& v) { unitVariables().setAngbase(std::get<double>(v)); }},
    {u"ANGDIR", {VarKind::Short, 0, 1}, [] { return VarValue(long(unitVariables().angdir())); },
     [](const VarValue& v) { unitVariables().setAngdir(int(std::get<long>(v))); }},
};

bool sameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char16_t ca = a[i] >= u'a' && a[i] <= u'z' ? char16_t(a[i] - 32) : a[i];
    if (ca != b[i]) return false;
  }
  return true;
}

const SysVarEntry* find(std::u16string_view name) {
  for (const SysVarEntry& entry : kVariables) {
    if (sameName(name, entry.name)) return &entry;
  }
  return nullptr;
}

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
      const long* number = std::get_if<long>(&value);
      if (number == nullptr || *number < entry.info.minimum || *number > entry.info.maximum) return std::nullopt;
      return value;
    }
    case VarKind::Real: {
      double number = std::holds_alternative<long>(value) ? double(std::get<long>(value))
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
  if (error != std::errc() || end != ascii.data() + ascii.size() || ascii.empty()) return std::nullopt;
  return number;
}

}  // namespace

std::optional<SysVarInfo> sysVarInfo(std::u16string_view name) {
  const SysVarEntry* entry = find(name);
  return entry == nullptr ? std::nullopt : std::optional(entry->info);
}

std::optional<VarValue> sysVarValue(std::u16string_view name) {
  const SysVarEntry* entry = find(name);
  return entry == nullptr ? std::nullopt : std::optional(entry->get());
}

std::string setSysVar(std::u16string_view name, const VarValue& value) {
  const SysVarEntry* entry = find(name);
  if (entry == nullptr) return "unknown system variable " + narrow(name);
  std::optional<VarValue> checked = fitted(*entry, value);
  if (!checked) return rangeText(*entry);
  entry->set(*checked);
  return {};
}

std::string setSysVarFromText(std::u16string_view name, std::u16string_view text) {
  const SysVarEntry* entry = find(name);
  if (entry == nullptr) return "unknown system variable " + narrow(name);
  std::optional<VarValue> value;
  switch (entry->info.kind) {
    case VarKind::Short:
    case VarKind::Long:
      if (auto number = parseNumber<long>(text)) value = *number;
      break;
    case VarKind::Real:
      if (auto number = parseNumber<double>(text)) value = *number;
      break;
    case VarKind::Text:
      value = std::u16string(text);
      break;
  }
  return value ? setSysVar(name, *value) : rangeText(*entry);
}

}  // namespace ky::ed
