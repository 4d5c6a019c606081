/*
 * Turns one answer from the input source into a status, an entity and a point, and writes these
 * into the caller's plain arrays. Both entry points share one prompt loop, which resolves either a
 * handle or a point looked up in the working database's pick index. The nested pick can skip the
 * prompt and take its point from the caller, and it narrows the entity found to the innermost one
 * before answering.
 */
#include "host/ed/kyedPick.h"

#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbBlockTableRecord.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbHostApplicationServices.h"
#include "host/ed/EditorInput.h"
#include "host/ed/EditorTranscript.h"
#include "host/ed/EntityOutline.h"
#include "host/ed/HitTest.h"
#include "host/ed/PickIndex.h"
#include "host/ed/ReadOpen.h"
#include "host/ed/SystemVariables.h"
#include "host/ed/kyedCommandLine.h"
#include "host/ed/kyedEntityName.h"

namespace {

constexpr const char* kPickExpected = "a pick: an entity's handle, a point, nothing or escape, or F1 for help";
constexpr const char* kHelpKey = "F1";

struct PickResult {
  // The default is a cancelled pick, so each plain `return {}` below means RTCAN with no entity.
  int status = RTCAN;
  KyDbObjectId entity;
  KyGePoint3d point;
};

// Sets ERRNO as well as returning RTERROR, which sets a miss apart from a cancelled or refused
// answer.
PickResult nothingPicked() {
  ky::ed::setSysVar(u"ERRNO", ky::ed::VarValue(long(KYED_ERRNO_NOTHING_PICKED)));
  return {RTERROR, {}, {}};
}

// True for an entity of model space or of a paper-space layout, not one inside a block.
bool isInLayout(KyDbObjectId entityId) {
  ky::ed::ReadOpen<KyDbEntity> entity(entityId);
  if (!entity) return false;
  ky::ed::ReadOpen<KyDbBlockTableRecord> owner(entity->ownerId());
  return owner && owner->isLayout();
}

// A pick by handle: an attribute's handle picks its block reference at the attribute's text.
PickResult pickByHandle(const std::string& text, KyDbDatabase& database) {
  std::optional<KyDbHandle> handle = KyDbHandle::fromText(text);
  KyDbObjectId id;
  // The text must parse before `*handle` is read, and the lookup must succeed before the id is
  // examined.
  if (!handle || database.getKyDbObjectId(id, false, *handle) != Qarn::eOk || !id.isValid() || id.isErased()) return {};
  KyDbObjectId picked = id;
  if (id.objectClass() != nullptr && id.objectClass()->isDerivedFrom(KyDbAttribute::desc())) {
    ky::ed::ReadOpen<KyDbAttribute> attribute(id);
    // An attribute is owned by its block reference, not by a layout's block table record, so the
    // layout test below has to run on the reference.
    picked = attribute ? attribute->ownerId() : KyDbObjectId::kNull;
  }
  if (!isInLayout(picked)) return {};
  // The point comes from `id`, not `picked`: for an attribute it lies on the attribute's text, so
  // a nested pick can find that attribute again.
  return {RTNORM, picked, ky::ed::pickPointOf(id)};
}

PickResult pickAt(const ky::UserAction& action, KyDbDatabase* database) {
  KyGePoint3d point{action.x, action.y, 0.0};
  KyDbObjectId hit = database != nullptr ? ky::ed::currentPickIndex(*database).topLevelAt(point) : KyDbObjectId::kNull;
  if (hit.isNull()) return nothingPicked();
  return {RTNORM, hit, point};
}

PickResult askForPick(const KyChar* prompt) {
  ky::ed::editorTranscript().addCommandLine(ky::ed::CommandLineKind::Prompt,
                                            prompt != nullptr ? prompt : u"Select object: ");
  KyDbDatabase* database = kydbHostApplicationServices()->workingDatabase();
  using ky::ActionKind;
  for (;;) {
    std::optional<ky::UserAction> action = ky::ed::askInput(
        ky::Waiting::Pick,
        {ActionKind::Pick, ActionKind::PickAt, ActionKind::PickNothing, ActionKind::Escape, ActionKind::Key},
        kPickExpected);
    if (!action || action->kind == ActionKind::Escape) return {};
    if (action->kind == ActionKind::Key) {
      // Help leaves the prompt waiting, as at any prompt of the host.
      if (action->key == kHelpKey) {
        ky::ed::openRunningCommandHelp();
        continue;
      }
      // True from refuseInput asks again; false ends the pick as cancelled.
      if (!ky::ed::refuseInput(*action, ky::Waiting::Pick, kPickExpected)) return {};
      continue;
    }
    if (action->kind == ActionKind::PickNothing) return nothingPicked();
    if (action->kind == ActionKind::PickAt) return pickAt(*action, database);
    // With no working database a handle counts as refused input, whereas a point in pickAt counts
    // as a miss and sets ERRNO.
    PickResult result = database != nullptr ? pickByHandle(action->handle, *database) : PickResult{};
    if (result.status == RTNORM) return result;
    if (!ky::ed::refuseInput(*action, ky::Waiting::Pick,
                             "the handle of an entity of model space or a layout, or of an attribute"))
      return result;
  }
}

void answer(const PickResult& result, ads_name entres, ads_point ptres) {
  // The name is cleared whatever the status, but `ptres` keeps its old contents unless the pick
  // succeeded.
  ky::ed::clearName(entres);
  if (result.status != RTNORM) return;
  kydbGetAdsName(entres, result.entity);
  ptres[0] = result.point.x;
  ptres[1] = result.point.y;
  ptres[2] = result.point.z;
}

}  // namespace

int kyedEntSel(const KyChar* str, ads_name entres, ads_point ptres) {
  if (entres == nullptr || ptres == nullptr) return RTERROR;
  PickResult result = askForPick(str);
  answer(result, entres, ptres);
  return result.status;
}

int kyedNEntSelP(const KyChar* str, ads_name entres, ads_point ptres, int pickflag, ads_matrix xformres,
                 resbuf** refstkres) {
  if (entres == nullptr || ptres == nullptr) return RTERROR;
  // Both optional outputs are filled before the pick, so they hold their values when it fails too.
  if (refstkres != nullptr) *refstkres = nullptr;
  for (int row = 0; xformres != nullptr && row < 4; ++row) {
    for (int column = 0; column < 4; ++column) xformres[row][column] = row == column ? 1.0 : 0.0;
  }
  PickResult result;
  if (pickflag != 0) {
    KyGePoint3d point{ptres[0], ptres[1], ptres[2]};
    // `entres` is input here and output later, so it must be read before answer() clears it.
    KyDbObjectId given = ky::ed::idOfName(entres);
    KyDbDatabase* database = kydbHostApplicationServices()->workingDatabase();
    if ((given.isNull() || given.isErased()) && database != nullptr)
      given = ky::ed::currentPickIndex(*database).topLevelAt(point);
    // An entity named by the caller is taken without a hit test of the point; only a null or
    // erased name falls back to the index.
    result = given.isNull() || given.isErased() ? nothingPicked() : PickResult{RTNORM, given, point};
  } else {
    result = askForPick(str);
  }
  if (result.status == RTNORM) result.entity = ky::ed::HitTester().innermostAt(result.entity, result.point);
  answer(result, entres, ptres);
  return result.status;
}
