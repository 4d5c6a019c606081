/*
 * Turns a drawing's plot style dictionary into a list of names with handles, and resolves an
 * entity's plot style against that list. The list is read from the database once and then passed
 * to the lookups, which compare without regard to case and scan from the front, so the first match
 * wins. They answer pointers into the caller's vector, which stay good only while it is neither
 * changed nor destroyed.
 */
#include "host/dxf/PlotStyleNames.h"

#include "host/db/KyDbAll.h"
#include "host/dxf/GroupCode.h"
#include "host/dxf/TextCodec.h"

#include <algorithm>

namespace ky::dxf {

namespace {

KyDbObjectId plotStyleDictionary(const KyDbDatabase& database) {
  KyDbDictionary* named = nullptr;
  KyDbObjectId id;
  if (kydbOpenObject(named, database.namedObjectsDictionaryId(), KyDb::kForRead) != Qarn::eOk) return id;
  named->getAt(u"ACAD_PLOTSTYLENAME", id);
  named->close();
  return id;
}

}  // namespace

std::vector<PlotStyleName> plotStyleNames(const KyDbDatabase& database) {
  std::vector<PlotStyleName> names;
  KyDbObject* dictionary = nullptr;
  if (kydbOpenKyDbObject(dictionary, plotStyleDictionary(database), KyDb::kForRead) != Qarn::eOk) return names;
  const db::RawTags& tags = dictionary->rawTags();
  db::RawTag previous;
  std::string defaultHandle;
  for (db::RawTag tag : tags) {
    // An entry is a name (3) directly followed by its handle (350): 3 "Normal" then 350 "1F" gives
    // {Normal, 1F}. A 350 after any other group is passed over.
    if (previous.code == 3 && tag.code == 350)
      names.push_back({toUtf16(decodeUnicodeEscapes(previous.value)), std::string(trimBlanks(tag.value))});
    if (tag.code == 340) defaultHandle = trimBlanks(tag.value);
    previous = tag;
  }
  dictionary->close();
  // Matched only after the loop, since the default's handle (340) may stand before the entries it
  // refers to. The lookup answers a const pointer, so its offset gives the index to write through.
  if (const PlotStyleName* found = findPlotStyleByHandle(names, defaultHandle))
    names[static_cast<std::size_t>(found - names.data())].isDefault = true;
  return names;
}

const PlotStyleName* findPlotStyleByHandle(const std::vector<PlotStyleName>& names, std::string_view handle) {
  for (const PlotStyleName& entry : names) {
    if (equalsNoCase(toUtf16(entry.handle), toUtf16(trimBlanks(handle)))) return &entry;
  }
  return nullptr;
}

const PlotStyleName* findPlotStyleByName(const std::vector<PlotStyleName>& names, std::u16string_view name) {
  for (const PlotStyleName& entry : names) {
    if (equalsNoCase(entry.name, name)) return &entry;
  }
  return nullptr;
}

// A type that is missing or unreadable counts as by handle. Type 0, an unknown type, a missing
// default entry and an unmatched handle all leave the style null and so end as ByLayer.
std::u16string plotStyleOf(const RecordFields& fields, const std::vector<PlotStyleName>& names) {
  std::optional<std::int64_t> type = readInteger(fields, Field::PlotStyleType);
  if (type == kPlotStyleByBlock) return u"ByBlock";
  const PlotStyleName* style = nullptr;
  if (type == kPlotStyleByDefault) {
    auto found = std::find_if(names.begin(), names.end(), [](const PlotStyleName& entry) { return entry.isDefault; });
    if (found != names.end()) style = &*found;
  } else if (type.value_or(kPlotStyleByHandle) == kPlotStyleByHandle) {
    if (std::optional<std::string_view> handle = readText(fields, Field::PlotStyle))
      style = findPlotStyleByHandle(names, *handle);
  }
  return style ? style->name : u"ByLayer";
}

}  // namespace ky::dxf
