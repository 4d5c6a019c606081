#include "host/ed/kyedPick.h"

#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbHostApplicationServices.h"
#include "host/ed/EditorTranscript.h"
#include "host/ed/HitTest.h"
#include "host/ed/SystemVariables.h"
#include "host/ed/ReadOpen.h"
#include "host/ed/kyedEntityName.h"
#include "host/win/InputSource.h"

namespace {

struct PickResult {
  int status = RTCAN;
  KyDbObjectId entity;
  KyGePoint3d point;
};

PickResult nothingPicked() {
  ky::ed::setSysVar(u"ERRNO", ky::ed::VarValue(long(KYED_ERRNO_NOTHING_PICKED)));
  return {RTERROR, {}, {}};
}

bool isInSpace(KyDbObjectId entityId, const KyDbDatabase& database) {
  ky::ed::ReadOpen<KyDbEntity> entity(entityId);
  if (!entity) return false;
  KyDbObjectId owner = entity->ownerId();
  return owner == database.modelSpaceId() || owner == database.paperSpaceId();
}

// A pick by handle: an attribute's handle picks its block reference at the attribute's text.
PickResult pickByHandle(const std::string& text, KyDbDatabase& database) {
  std::optional<KyDbHandle> handle = KyDbHandle::fromText(text);
  KyDbObjectId id;
  if (!handle || database.getKyDbObjectId(id, false, *handle) != Qarn::eOk || !id.isValid() || id.isErased())
    return {};
  KyDbObjectId picked = id;
  if (id.objectClass() != nullptr && id.objectClass()->isDerivedFrom(KyDbAttribute::desc())) {
    ky::ed::ReadOpen<KyDbAttribute> attribute(id);
    picked = attribute ? attribute->ownerId() : KyDbObjectId::kNull;
  }
  if (!isInSpace(picked, database)) return {};
  return {RTNORM, picked, ky::ed::pickPointOf(id)};
}

PickResult pickAt(const ky::UserAction& action, KyDbDatabase* database) {
  KyGePoint3d point{action.x, action.y, 0.0};
  KyDbObjectId hit = database != nullptr ? ky::ed::HitTester().topLevelAt(*database, point) : KyDbObjectId::kNull;
  if (hit.isNull()) return nothingPicked();
  return {RTNORM, hit, point};
}

PickResult unusable(ky::InputSource& source, const ky::UserAction& action, std::string_view expected) {
  source.unusable(action, ky::Waiting::Pick, expected);
  return {};
}

PickResult askForPick(const KyChar* prompt) {
  ky::ed::editorTranscript().addCommandLine(ky::ed::CommandLineKind::Prompt,
                                            prompt != nullptr ? prompt : u"Select object: ");
  KyDbDatabase* database = kydbHostApplicationServices()->workingDatabase();
  ky::InputSource* source = ky::currentInputSource();
  std::optional<ky::UserAction> action = source != nullptr ? source->next(ky::Waiting::Pick) : std::nullopt;
  if (!action) return {};
  switch (action->kind) {
    case ky::ActionKind::Pick: {
      PickResult result = database != nullptr ? pickByHandle(action->handle, *database) : PickResult{};
      if (result.status == RTNORM) return result;
      return unusable(*source, *action, "the handle of an entity of model or paper space, or of an attribute");
    }
    case ky::ActionKind::PickAt:
      return pickAt(*action, database);
    case ky::ActionKind::PickNothing:
      return nothingPicked();
    case ky::ActionKind::Escape:
      return {};
    case ky::ActionKind::Click:
    case ky::ActionKind::Type:
    case ky::ActionKind::Key:
    case ky::ActionKind::Choose:
    case ky::ActionKind::Check:
    case ky::ActionKind::Focus:
    case ky::ActionKind::SelectTab:
    case ky::ActionKind::Wait:
    case ky::ActionKind::Answer:
    case ky::ActionKind::MTextResult:
    case ky::ActionKind::MTextCancel:
      break;
  }
  return unusable(*source, *action, "a pick: an entity's handle, a point, nothing or escape");
}

void answer(const PickResult& result, ads_name entres, ads_point ptres) {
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
  if (refstkres != nullptr) *refstkres = nullptr;
  for (int row = 0; xformres != nullptr && row < 4; ++row) {
    for (int column = 0; column < 4; ++column) xformres[row][column] = row == column ? 1.0 : 0.0;
  }
  PickResult result;
  if (pickflag != 0) {
    KyGePoint3d point{ptres[0], ptres[1], ptres[2]};
    KyDbObjectId given = ky::ed::idOfName(entres);
    KyDbDatabase* database = kydbHostApplicationServices()->workingDatabase();
    if ((given.isNull() || given.isErased()) && database != nullptr) given = ky::ed::HitTester().topLevelAt(*database, point);
    result = given.isNull() || given.isErased() ? nothingPicked() : PickResult{RTNORM, given, point};
  } else {
    result = askForPick(str);
  }
  if (result.status == RTNORM) result.entity = ky::ed::HitTester().innermostAt(result.entity, result.point);
  answer(result, entres, ptres);
  return result.status;
}
