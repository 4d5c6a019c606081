/*
 * Lists the names of the unerased plot styles in dictionary order, reached through the named
 * objects dictionary.
 */
#include "host/db/DictionaryKeys.h"
#include "host/db/Internal.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbDictionary.h"

std::vector<KyString> KyDbDatabase::plotStyleNames() const {
  std::vector<KyString> names;
  KyDbObjectId dictionaryId;
  auto* root = ky::db::peek<KyDbDictionary>(m_namedObjects);
  if (root != nullptr) root->findEntry(ky::db::kPlotStyleDictionaryKey, dictionaryId);
  if (auto* styles = ky::db::peek<KyDbDictionary>(dictionaryId)) {
    for (const KyDbDictionary::Entry& entry : styles->entries()) {
      if (!entry.id.isErased()) names.emplace_back(entry.name);
    }
  }
  // A missing dictionary and one with only erased entries both end here, so callers always get at
  // least one name.
  if (names.empty()) names.emplace_back(u"Normal");
  return names;
}
