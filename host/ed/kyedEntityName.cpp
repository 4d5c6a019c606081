/*
 * Converts object ids to two-number names and back, with the handle in the first slot and the
 * database's address in the second. On the way back the address is only compared with those of the
 * known databases, and the handle is then looked up in the one that matches.
 */
#include "host/ed/kyedEntityName.h"

#include "host/db/KyApDocManager.h"
#include "host/db/KyDbHostApplicationServices.h"

namespace {

// The databases whose names are honoured: the working one and the current document's.
KyDbDatabase* knownDatabase(std::int64_t tag) {
  KyDbDatabase* working = kydbHostApplicationServices()->workingDatabase();
  // Compared as a number: `tag` is never turned into a pointer, as it may be stale.
  if (working != nullptr && reinterpret_cast<std::intptr_t>(working) == tag) return working;
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  if (document != nullptr && reinterpret_cast<std::intptr_t>(document->database()) == tag) return document->database();
  return nullptr;
}

}  // namespace

Qarn::ErrorStatus kydbGetAdsName(ads_name objName, KyDbObjectId objId) {
  if (objName == nullptr) return Qarn::eInvalidInput;
  // Cleared before the id is checked, so a failure leaves the null name and not an old one.
  ky::ed::clearName(objName);
  if (objId.isNull() || !objId.isValid() || objId.database() == nullptr) return Qarn::eNullObjectId;
  objName[0] = static_cast<std::int64_t>(objId.handle().value());
  objName[1] = reinterpret_cast<std::intptr_t>(objId.database());
  return Qarn::eOk;
}

Qarn::ErrorStatus kydbGetObjectId(KyDbObjectId& objId, const ads_name objName) {
  objId = KyDbObjectId::kNull;
  if (objName == nullptr || ky::ed::isNullName(objName)) return Qarn::eNullObjectId;
  KyDbDatabase* database = knownDatabase(objName[1]);
  // A negative handle must stop here, as the unsigned cast below would turn -1 into a huge handle.
  if (database == nullptr || objName[0] <= 0) return Qarn::eKeyNotFound;
  KyDbObjectId found;
  if (database->getKyDbObjectId(found, false, KyDbHandle(static_cast<std::uint64_t>(objName[0]))) != Qarn::eOk ||
      !found.isValid())
    return Qarn::eKeyNotFound;
  objId = found;
  return Qarn::eOk;
}

namespace ky::ed {

// A name can still convert to the id of an erased object, so kydbEntGet and kyedNEntSelP test
// isErased on the result.
KyDbObjectId idOfName(const ads_name name) {
  KyDbObjectId id;
  return kydbGetObjectId(id, name) == Qarn::eOk ? id : KyDbObjectId::kNull;
}

}  // namespace ky::ed
