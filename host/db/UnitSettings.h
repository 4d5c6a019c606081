#pragma once

// The unit settings conversions use: the working database's, or the defaults of a new drawing
// when there is none.

#include <numbers>
#include <string>

namespace ky::db {

struct UnitSettings {
  int lunits = 2;
  int luprec = 4;
  int aunits = 0;
  int auprec = 0;
  double angbase = 0.0;
  bool angdir = false;
};

UnitSettings currentUnits();

inline constexpr double kFullCircle = 2.0 * std::numbers::pi;
inline constexpr int kHighPrecision = 8;

double normalizedAngle(double radians);

// Bearings: a direction (radians from east, counter-clockwise) and the angle callers use.
double directionOf(double angle, const UnitSettings& units);
double angleOf(double direction, const UnitSettings& units);

}  // namespace ky::db
