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
  const db::RawTags& tags = dictionary->rawTags();
  for (std::size_t i = 0; i + 1 < tags.size(); ++i) {
    if (tags[i].code == 3 && tags[i + 1].code == 350)
      names.push_back({toUtf16(decodeUnicodeEscapes(tags[i].value)), std::string(trimBlanks(tags[i + 1].value))});
  }
  dictionary->close();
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

}  // namespace ky::dxf
