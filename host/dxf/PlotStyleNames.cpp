/*
 * Reads the plot style name dictionary from its raw groups into a list of names and handles, and
 * searches that list by either one, ignoring case. A dictionary that cannot be opened gives an
 * empty list.
 */
#include "host/dxf/PlotStyleNames.h"

#include "host/db/KyDbAll.h"
#include "host/dxf/GroupCode.h"
#include "host/dxf/TextCodec.h"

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
  // The tags are a reference into the open object, so it is closed only after the loop.
  const db::RawTags& tags = dictionary->rawTags();
  db::RawTag previous;
  for (db::RawTag tag : tags) {
    // A code 3 name counts only when a code 350 handle directly follows it.
    if (previous.code == 3 && tag.code == 350)
      names.push_back({toUtf16(decodeUnicodeEscapes(previous.value)), std::string(trimBlanks(tag.value))});
    previous = tag;
  }
  dictionary->close();
  return names;
}

// Handles are compared as text. The result points into the given list and holds only while that
// list is unchanged.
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

}  // namespace ky::dxf
