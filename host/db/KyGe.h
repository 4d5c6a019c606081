/*
 * Provides plain value types whose operators keep points and vectors apart: subtracting points
 * gives a vector, and adding a vector to a point gives a point.
 */
#pragma once

// The few geometric types the database stores: points, vectors and scale factors.

struct KyGeVector3d {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  static const KyGeVector3d kXAxis;
  static const KyGeVector3d kZAxis;
  // Compares exactly, without a tolerance, so rounding differences count as unequal.
  bool operator==(const KyGeVector3d&) const = default;
};

struct KyGePoint3d {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  static const KyGePoint3d kOrigin;
  KyGePoint3d operator+(const KyGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  KyGeVector3d operator-(const KyGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  double distanceTo(const KyGePoint3d& p) const;
  bool operator==(const KyGePoint3d&) const = default;
};

struct KyGeScale3d {
  // Defaults to 1, which leaves sizes unchanged.
  double sx = 1.0;
  double sy = 1.0;
  double sz = 1.0;
  bool operator==(const KyGeScale3d&) const = default;
};

// Defined after the structs because a type is incomplete inside its own body; inline allows
// inclusion in several sources.
inline const KyGeVector3d KyGeVector3d::kXAxis{1.0, 0.0, 0.0};
inline const KyGeVector3d KyGeVector3d::kZAxis{0.0, 0.0, 1.0};
inline const KyGePoint3d KyGePoint3d::kOrigin{};
