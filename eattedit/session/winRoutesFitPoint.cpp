#include "eattedit/session/winRoutesFitPoint.h"

#include <cmath>

#include "host/ed/kyedEntGet.h"
#include "host/ed/kyedEntityName.h"
#include "host/ed/kyedGeometry.h"

namespace {

constexpr int kGroupInsertionPoint = 10;
constexpr int kGroupRotation = 50;
constexpr int kWorldSystem = 0;

const resbuf* FindGroup(const resbuf* pList, int code) {
  while (pList != nullptr && pList->restype != code) pList = pList->rbnext;
  return pList;
}

// The right end of the baseline in the text's own direction, relative to its insertion point.
bool BaselineEnd(const resbuf* pProperties, ads_point end) {
  ads_point lowerLeft = {0.0, 0.0, 0.0};
  ads_point upperRight = {0.0, 0.0, 0.0};
  if (kyedTextBox(pProperties, lowerLeft, upperRight) != RTNORM) return false;
  end[0] = upperRight[0];
  end[1] = 0.0;
  end[2] = upperRight[2];
  return true;
}

// Rotated about the Z axis through the origin, then moved by the insertion point: the point in
// the entity's own coordinate system.
void PlaceInEntity(ads_point point, double rotation, const ads_point insertion) {
  double x = point[0] * std::cos(rotation) - point[1] * std::sin(rotation);
  double y = point[0] * std::sin(rotation) + point[1] * std::cos(rotation);
  point[0] = x + insertion[0];
  point[1] = y + insertion[1];
  point[2] = point[2] + insertion[2];
}

// The baseline's end in the entity's coordinate system, from its property list.
bool EntityBaselineEnd(const ads_name name, ads_point end) {
  resbuf* pProperties = kydbEntGet(name);
  if (pProperties == nullptr) return false;
  const resbuf* pRotation = FindGroup(pProperties, kGroupRotation);
  const resbuf* pInsertion = FindGroup(pProperties, kGroupInsertionPoint);
  bool found = pRotation != nullptr && pInsertion != nullptr && BaselineEnd(pProperties, end);
  if (found) PlaceInEntity(end, pRotation->resval.rreal, pInsertion->resval.rpoint);
  kyedRelRb(pProperties);
  return found;
}

}  // namespace

bool ComputeFitPoint(KyDbObjectId attributeId, KyGePoint3d& point) {
  ads_name name = {0, 0};
  if (kydbGetAdsName(name, attributeId) != Qarn::eOk) return false;
  ads_point end = {0.0, 0.0, 0.0};
  if (!EntityBaselineEnd(name, end)) return false;
  resbuf from = {nullptr, RTENAME, {}};
  from.resval.rlname[0] = name[0];
  from.resval.rlname[1] = name[1];
  resbuf to = {nullptr, RTSHORT, {}};
  to.resval.rint = kWorldSystem;
  ads_point world = {0.0, 0.0, 0.0};
  if (kyedTrans(end, &from, &to, 0, world) != RTNORM) return false;
  point = KyGePoint3d{world[0], world[1], world[2]};
  return true;
}
