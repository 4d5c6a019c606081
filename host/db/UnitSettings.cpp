/*
 * Supplies the current unit settings and converts between angles and absolute directions, keeping
 * results in [0, 2π).
 */
#include "host/db/UnitSettings.h"

#include <cmath>

#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbHostApplicationServices.h"

namespace ky::db {

UnitSettings currentUnits() {
  const KyDbDatabase* database = kydbHostApplicationServices()->workingDatabase();
  return database != nullptr ? database->unitSettings() : UnitSettings();
}

double normalizedAngle(double radians) {
  // fmod keeps the sign of its input, so a negative remainder is moved up by one turn: -π/2
  // becomes 3π/2.
  double angle = std::fmod(radians, kFullCircle);
  if (angle < 0.0) angle += kFullCircle;
  // Adding a full turn to a tiny negative remainder can round to exactly a full turn, which must
  // become 0.
  return angle >= kFullCircle ? 0.0 : angle;
}

double directionOf(double angle, const UnitSettings& units) {
  return normalizedAngle(units.angbase + (units.angdir ? -angle : angle));
}

// Undoes directionOf: the base is subtracted first, then the sense of rotation is reversed if
// angdir is set.
double angleOf(double direction, const UnitSettings& units) {
  double relative = direction - units.angbase;
  return normalizedAngle(units.angdir ? -relative : relative);
}

}  // namespace ky::db
