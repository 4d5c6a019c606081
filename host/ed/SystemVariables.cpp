#include "host/ed/SystemVariables.h"

#include <charconv>
#include <cmath>

#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbHostApplicationServices.h"

namespace ky::ed {
namespace {

long g_errno = 0;
long g_fieldDisplay = 1;

using Getter = std::optional<VarValue> (*)();
// Answers an error message, or an empty one on success.
using Setter = std::string (*)(const VarValue&);

struct SysVarEntry {
  std::u16string_view name;
  SysVarInfo info;
  Getter get;
  Setter set;
};

constexpr double kAnyShort = 32767.0;
constexpr const char* kNoDrawing = "no drawing is open";

KyDbDatabase* drawing() { return kydbHostApplicationServices()->workingDatabase(); }

std::string statusMessage(Qarn::ErrorStatus status) {
  return status == Qarn::eOk ? std::string() : ky::toUtf8(qarnErrorStatusText(status));
}

// The unit variables live in the working drawing's header, where its unit conversions read them.
template <int (KyDbDatabase::*get)() const, Qarn::ErrorStatus (KyDbDatabase::*set)(int)>
constexpr SysVarEntry drawingShort(std::u16string_view name, double minimum, double maximum) {
  return {name, {VarKind::Short, minimum, maximum},
          [] { return drawing() == nullptr ? std::nullopt : std::optional(VarValue(long((drawing()->*get)()))); },
          [](const VarValue& v) {
            return drawing() == nullptr ? kNoDrawing : statusMessage((drawing()->*set)(int(std::get<long>(v))));
          }};
}

const SysVarEntry kVariables[] = {
    {u"ERRNO", {VarKind::Short, -kAnyShort - 1, kAnyShort}, [] { return std::optional(VarValue(g_errno)); },
     [](const VarValue& v) {
       g_errno = std::get<long>(v);
       return std::string();
     }},
    {u"FIELDDISPLAY", {VarKind::Short, 0, 1}, [] { return std::optional(VarValue(g_fieldDisplay)); },
     [](const VarValue& v) {
       g_fieldDisplay = std::get<long>(v);
       return std::string();
     }},
    drawingShort<&KyDbDatabase::lunits, &KyDbDatabase::setLunits>(u"LUNITS", 1, 5),
    drawingShort<&KyDbDatabase::luprec, &KyDbDatabase::setLuprec>(u"LUPREC", 0, 8),
    drawingShort<&KyDbDatabase::aunits, &KyDbDatabase::setAunits>(u"AUNITS", 0, 4),
    drawingShort<&KyDbDatabase::auprec, &KyDbDatabase::setAuprec>(u"AUPREC", 0, 8),
    {u"ANGBASE", {VarKind::Real, -1e100, 1e100},
     [] { return drawing() == nullptr ? std::nullopt : std::optional(VarValue(drawing()->angbase())); },
     [](const VarValue& v) {
       if (drawing() == nullptr) return std::string(kNoDrawing);
       drawing()->setAngbase(std::get<double>(v));
       return std::string();
     }},
    {u"ANGDIR", {VarKind::Short, 0, 1},
     [] { return drawing() == nullptr ? std::nullopt : std::optional(VarValue(long(drawing()->angdir()))); },
     [](const VarValue& v) {
       if (drawing() == nullptr) return std::string(kNoDrawing);
       drawing()->setAngdir(std::get<long>(v) != 0);
       return std::string();
     }},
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
  return entry == nullptr ? std::nullopt : entry->get();
}

std::string setSysVar(std::u16string_view name, const VarValue& value) {
  const SysVarEntry* entry = find(name);
  if (entry == nullptr) return "unknown system variable " + narrow(name);
  std::optional<VarValue> checked = fitted(*entry, value);
  if (!checked) return rangeText(*entry);
  return entry->set(*checked);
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
