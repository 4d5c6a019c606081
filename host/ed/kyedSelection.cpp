/*
 * Keeps two global stores of entity names: the pickfirst list and the numbered selection sets.
 * kyedSSGet copies the live pickfirst members into a new set and writes its number and a tag into
 * the caller's name. The other kyedSS functions find the set again through that pair, until
 * kyedSSFree erases it. Later changes to the pickfirst list do not touch sets already made.
 */
#include "host/ed/kyedSelection.h"

#include <algorithm>
#include <array>
#include <map>

#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbEntity.h"
#include "host/db/KyDbHostApplicationServices.h"
#include "host/ed/kyedEntityName.h"

namespace {

// Marks a name as a selection set's, so that an entity name is never taken for one.
constexpr std::int64_t kSelectionSetTag = 0x5E1EC7;

// Kept as entity names rather than ids: a name outlives its drawing safely (it then converts to
// no object), while an id would point into a database that is gone.
using EntityName = std::array<std::int64_t, 2>;
using NameList = std::vector<EntityName>;

NameList g_pickfirst;
std::map<std::int64_t, NameList> g_sets;
// Only grows, so the name of a freed set does not come to mean a newer one.
std::int64_t g_nextSet = 1;

NameList* findSet(const ads_name ss) {
  if (ss == nullptr || ss[1] != kSelectionSetTag) return nullptr;
  auto found = g_sets.find(ss[0]);
  return found == g_sets.end() ? nullptr : &found->second;
}

bool isLiveEntity(KyDbObjectId id) {
  // The class is tested for null before isDerivedFrom is called through it.
  return !id.isNull() && id.isValid() && !id.isErased() && id.objectClass() != nullptr &&
         id.objectClass()->isDerivedFrom(KyDbEntity::desc());
}

KyDbObjectId idOf(const EntityName& name) { return ky::ed::idOfName(name.data()); }

EntityName nameOf(KyDbObjectId id) {
  ads_name name;
  kydbGetAdsName(name, id);
  return {name[0], name[1]};
}

std::string narrow(std::u16string_view text) { return ky::toUtf8(text); }

}  // namespace

int kyedSSGet(const KyChar* str, const void*, const void*, const resbuf*, ads_name ss) {
  if (ss == nullptr) return RTERROR;
  // Comes before the mode check, so that it also happens on calls that fail there.
  ky::ed::clearName(ss);
  std::u16string_view mode = str == nullptr ? std::u16string_view() : str;
  if (mode != u"_I" && mode != u"I" && mode != u"_i" && mode != u"i") return RTERROR;
  NameList members;
  std::copy_if(g_pickfirst.begin(), g_pickfirst.end(), std::back_inserter(members),
               [](const EntityName& name) { return isLiveEntity(idOf(name)); });
  // No empty set is stored, and a call that fails here uses up no number.
  if (members.empty()) return RTERROR;
  std::int64_t id = g_nextSet++;
  g_sets.emplace(id, std::move(members));
  ss[0] = id;
  ss[1] = kSelectionSetTag;
  return RTNORM;
}

// Members are filtered only when the set is made, so an entity erased since then still counts here
// and is still answered by kyedSSName.
int kyedSSLength(const ads_name ss, std::int32_t* len) {
  const NameList* set = findSet(ss);
  if (set == nullptr || len == nullptr) return RTERROR;
  *len = static_cast<std::int32_t>(set->size());
  return RTNORM;
}

int kyedSSName(const ads_name ss, std::int32_t i, ads_name entres) {
  const NameList* set = findSet(ss);
  if (set == nullptr || entres == nullptr || i < 0 || static_cast<std::size_t>(i) >= set->size()) return RTERROR;
  const EntityName& name = (*set)[static_cast<std::size_t>(i)];
  entres[0] = name[0];
  entres[1] = name[1];
  return RTNORM;
}

int kyedSSFree(const ads_name ss) {
  if (findSet(ss) == nullptr) return RTERROR;
  g_sets.erase(ss[0]);
  return RTNORM;
}

namespace ky::ed {

void setPickfirst(const std::vector<KyDbObjectId>& ids) {
  g_pickfirst.clear();
  std::transform(ids.begin(), ids.end(), std::back_inserter(g_pickfirst), nameOf);
}

std::vector<KyDbObjectId> pickfirst() {
  std::vector<KyDbObjectId> ids;
  for (const EntityName& name : g_pickfirst) {
    KyDbObjectId id = idOf(name);
    if (isLiveEntity(id)) ids.push_back(id);
  }
  return ids;
}

std::string setPickfirstByHandles(const std::vector<std::u16string>& handles) {
  KyDbDatabase* database = kydbHostApplicationServices()->workingDatabase();
  std::vector<KyDbObjectId> ids;
  for (const std::u16string& text : handles) {
    std::optional<KyDbHandle> handle = KyDbHandle::fromText(text);
    KyDbObjectId id;
    // The tests stop at the first that is true, so a null database or an unreadable handle is
    // never dereferenced.
    if (database == nullptr || !handle || database->getKyDbObjectId(id, false, *handle) != Qarn::eOk ||
        !isLiveEntity(id))
      return "no entity with handle " + narrow(text) + " in the drawing";
    ids.push_back(id);
  }
  // Reached only when each handle has resolved, so an error part-way leaves the old list alone. An
  // empty list gets here even without a working drawing.
  setPickfirst(ids);
  return {};
}

std::size_t selectionSetCount() { return g_sets.size(); }

}  // namespace ky::ed
