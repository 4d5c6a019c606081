/*
 * Turns a pick into an accepted block reference by looping over attempts: at most the first reads
 * the pickfirst set, and the later ones prompt. An attempt fills a Pick, which AcceptPick opens,
 * passes to ValidateBlock and closes again; a rejection leads to the next prompt. Only a cancelled
 * prompt or an accepted pick ends the loop. The tag under the pick point is looked up last, once
 * the entity is closed.
 */
#include "eattedit/etlib/Utility/Utility.h"
#include "eattedit/module/KyEAttedit.h"
#include "eattedit/module/Resources.h"
#include "eattedit/resources/KyEAtteditRes.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/OpenObject.h"
#include "host/ed/kyed.h"

namespace {

constexpr const TCHAR* kSourceName = u"KyEAttedit";
constexpr int kLineOpenEntity = 238;
constexpr const TCHAR* kErrnoName = u"ERRNO";

// Where one attempt of the selection stands after its pick.
enum class Attempt { Picked, Retry, Cancelled };

struct Pick {
  ads_name entity = {0, 0};
  ads_point point = {0.0, 0.0, 0.0};
  // Set only by a prompted pick. An object from the pickfirst set comes without a point, so the
  // picked tag is then empty.
  bool hasPoint = false;
};

// The variable may arrive as a real, a short or a long, and each is read from its own union
// member; -1 answers for a failed read or another type.
int ReadErrno() {
  resbuf value = {};
  if (kyedGetVar(kErrnoName, &value) != RTNORM) return -1;
  switch (value.restype) {
    case RTREAL:
      return static_cast<int>(value.resval.rreal);
    case RTSHORT:
      return value.resval.rint;
    case RTLONG:
      return value.resval.rlong;
  }
  return -1;
}

Attempt TakePickfirst(Pick& pick) {
  ads_name selection = {0, 0};
  if (kyedSSGet(u"_I", nullptr, nullptr, nullptr, selection) != RTNORM) return Attempt::Retry;
  std::int32_t length = 0;
  // Only a set of exactly one object counts: with two selected, length is 2, the answer is Retry
  // and the caller goes on to the prompt.
  bool single =
      kyedSSLength(selection, &length) == RTNORM && length == 1 && kyedSSName(selection, 0, pick.entity) == RTNORM;
  kyedSSFree(selection);
  return single ? Attempt::Picked : Attempt::Retry;
}

Attempt PromptForPick(Pick& pick) {
  // ERRNO is zeroed before the prompt, because a "nothing picked" value left from an earlier pick
  // would make a cancelled prompt look like a missed one, and the loop would ask again.
  resbuf zero = {};
  zero.restype = RTSHORT;
  zero.resval.rint = 0;
  kyedSetVar(kErrnoName, &zero);
  CString prompt = LoadResourceText(kStrSelectPrompt);
  int result = kyedEntSel(prompt, pick.entity, pick.point);
  int errorNumber = ReadErrno();
  // RTERROR alone does not tell a missed pick from a cancelled prompt; the error number does. A
  // miss asks again, while RTERROR with another number counts as a cancel.
  if (result == RTERROR && errorNumber == KYED_ERRNO_NOTHING_PICKED) {
    PrintResourceText(kStrNothingPicked);
    return Attempt::Retry;
  }
  if (result == RTERROR || result == RTCAN) return Attempt::Cancelled;
  pick.hasPoint = true;
  return Attempt::Picked;
}

// The tag of the attribute at the pick point, empty when the point is on the block's geometry.
CString TagAtPoint(const Pick& pick) {
  // The call replaces the name it is given with that of the innermost entity, so it works on
  // copies and the pick keeps the block reference.
  ads_name innermost = {pick.entity[0], pick.entity[1]};
  ads_point point = {pick.point[0], pick.point[1], pick.point[2]};
  ads_matrix transform;
  resbuf* pContainers = nullptr;
  if (kyedNEntSelP(nullptr, innermost, point, 1, transform, &pContainers) != RTNORM) return CString();
  kyedRelRb(pContainers);
  resbuf* pProperties = kydbEntGet(innermost);
  // Group code 0 carries the entity's type and group code 2 an attribute's tag. The type is
  // checked first, since code 2 means other things on other entities.
  const resbuf* pType = pProperties;
  while (pType != nullptr && pType->restype != 0) pType = pType->rbnext;
  CString tag;
  if (pType != nullptr && CString(pType->resval.rstring) == u"ATTRIB") {
    const resbuf* pTag = pProperties;
    while (pTag != nullptr && pTag->restype != 2) pTag = pTag->rbnext;
    if (pTag != nullptr) tag = pTag->resval.rstring;
  }
  // pType and pTag point into this list, so it is released only after the tag has been copied.
  kyedRelRb(pProperties);
  return tag;
}

// Opens the picked entity and accepts or rejects it; the entity is closed again either way.
bool AcceptPick(const Pick& pick, CString& blockName, KyDbObjectId& blockRefId, PickfirstUse pickfirst) {
  KyDbObjectId entityId;
  kydbGetObjectId(entityId, pick.entity);
  KyDbEntity* pEntity = nullptr;
  Qarn::ErrorStatus es = kydbOpenKyDbEntity(pEntity, entityId, KyDb::kForRead);
  // The alert's false answer makes an entity that cannot be opened a rejected pick, and the
  // selection goes on.
  if (es != Qarn::eOk) return ShowStatusAlert(kSourceName, kLineOpenEntity, es);
  bool accepted = false;
  if (KyDbBlockReference::cast(pEntity) != nullptr) {
    accepted = ValidateBlock(pEntity, blockName, blockRefId);
  } else if (pickfirst == PickfirstUse::Ignored) {
    PrintResourceText(kStrNotABlock);
  }
  CloseOrAbort(pEntity->close());
  return accepted;
}

}  // namespace

bool SelectBlock(CString& pickedTag, CString& blockName, KyDbObjectId& blockRefId, PickfirstUse pickfirst) {
  bool pickfirstPending = pickfirst == PickfirstUse::Allowed;
  for (;;) {
    // A fresh Pick for each turn keeps the name and point of a rejected attempt out of the next
    // one.
    Pick pick;
    Attempt attempt = Attempt::Retry;
    if (pickfirstPending) {
      // Cleared before the set is read, so that a rejected or unusable set is not tried again;
      // otherwise the loop would never reach the prompt.
      pickfirstPending = false;
      attempt = TakePickfirst(pick);
    } else {
      attempt = PromptForPick(pick);
    }
    if (attempt == Attempt::Cancelled) return false;
    if (attempt == Attempt::Retry || ky::ed::isNullName(pick.entity)) continue;
    if (!AcceptPick(pick, blockName, blockRefId, pickfirst)) continue;
    pickedTag = pick.hasPoint ? TagAtPoint(pick) : CString();
    return true;
  }
}
