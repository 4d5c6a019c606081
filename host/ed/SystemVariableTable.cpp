/*
 * Holds the system variables as a constant table and finds them by name. Each entry pairs a kind
 * and range with a getter, which returns nothing when there is no drawing to ask, and a setter,
 * which returns an empty string on success or a message. The setters do not test the range
 * themselves, so a caller must do so first.
 */
#include "host/ed/SystemVariableTable.h"

#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbHostApplicationServices.h"
#include "host/db/ReservedString.h"

namespace ky::ed {
namespace {

// These two values belong to the process, not to a drawing, so they stay when the working drawing
// changes.
long g_errno = 0;
long g_fieldDisplay = 1;

constexpr double kAnyShort = 32767.0;
constexpr const char* kNoDrawing = "no drawing is open";

// Asked anew at each read or write, so an entry acts on whichever drawing is the working one at
// that moment.
KyDbDatabase* drawing() { return kydbHostApplicationServices()->workingDatabase(); }

std::string statusMessage(Qarn::ErrorStatus status) {
  return status == Qarn::eOk ? std::string() : ky::toUtf8(qarnErrorStatusText(status));
}

// The unit variables live in the working drawing's header, where its unit conversions read them.
template <int (KyDbDatabase::*get)() const, Qarn::ErrorStatus (KyDbDatabase::*set)(int)>
constexpr SysVarEntry drawingShort(std::u16string_view name, double minimum, double maximum) {
  // The accessors are template arguments, so the lambdas capture nothing. Short values travel as
  // long, and std::get throws if the setter is given another type.
  return {name,
          {VarKind::Short, minimum, maximum},
          [] { return drawing() == nullptr ? std::nullopt : std::optional(VarValue(long((drawing()->*get)()))); },
          [](const VarValue& v) {
            return drawing() == nullptr ? kNoDrawing : statusMessage((drawing()->*set)(int(std::get<long>(v))));
          }};
}

const SysVarEntry kVariables[] = {
    {u"ERRNO",
     {VarKind::Short, -kAnyShort - 1, kAnyShort},
     [] { return std::optional(VarValue(g_errno)); },
     [](const VarValue& v) {
       g_errno = std::get<long>(v);
       return std::string();
     }},
    {u"FIELDDISPLAY",
     {VarKind::Short, 0, 1},
     [] { return std::optional(VarValue(g_fieldDisplay)); },
     [](const VarValue& v) {
       g_fieldDisplay = std::get<long>(v);
       return std::string();
     }},
    // 0 English, 1 French: the language of the names that lists show for ByLayer, ByBlock and
    // the other reserved names.
    {u"DISPLAYLANGUAGE",
     {VarKind::Short, 0, 1},
     [] { return std::optional(VarValue(long(ky::db::displayLanguage()))); },
     [](const VarValue& v) {
       // The number is cast as it is, so only the entry's range of 0 to 1 keeps out values without
       // a language.
       ky::db::setDisplayLanguage(static_cast<ky::db::DisplayLanguage>(std::get<long>(v)));
       return std::string();
     }},
    drawingShort<&KyDbDatabase::lunits, &KyDbDatabase::setLunits>(u"LUNITS", 1, 5),
    drawingShort<&KyDbDatabase::luprec, &KyDbDatabase::setLuprec>(u"LUPREC", 0, 8),
    drawingShort<&KyDbDatabase::aunits, &KyDbDatabase::setAunits>(u"AUNITS", 0, 4),
    drawingShort<&KyDbDatabase::auprec, &KyDbDatabase::setAuprec>(u"AUPREC", 0, 8),
    {u"ANGBASE",
     {VarKind::Real, -1e100, 1e100},
     [] { return drawing() == nullptr ? std::nullopt : std::optional(VarValue(drawing()->angbase())); },
     [](const VarValue& v) {
       if (drawing() == nullptr) return std::string(kNoDrawing);
       drawing()->setAngbase(std::get<double>(v));
       return std::string();
     }},
    {u"ANGDIR",
     {VarKind::Short, 0, 1},
     [] { return drawing() == nullptr ? std::nullopt : std::optional(VarValue(long(drawing()->angdir()))); },
     [](const VarValue& v) {
       if (drawing() == nullptr) return std::string(kNoDrawing);
       drawing()->setAngdir(std::get<long>(v) != 0);
       return std::string();
     }},
};

// Only `a` is folded to capitals, and only for a to z, so `b` must already be in capitals, as the
// table's names are: "lunits" matches LUNITS.
bool sameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char16_t ca = a[i] >= u'a' && a[i] <= u'z' ? char16_t(a[i] - 32) : a[i];
    if (ca != b[i]) return false;
  }
  return true;
}

}  // namespace

// The pointer leads into the static table, so it stays valid and must not be freed; an unknown
// name gives null.
const SysVarEntry* findSysVar(std::u16string_view name) {
  for (const SysVarEntry& entry : kVariables) {
    if (sameName(name, entry.name)) return &entry;
  }
  return nullptr;
}

}  // namespace ky::ed
