/*
 * Converts points between world coordinates and the entity coordinate system that a normal
 * defines. The constructor builds three perpendicular unit axes, which the conversions then rely
 * on.
 */
#include "host/db/EntityCoordinates.h"

#include <cmath>

namespace ky::db {
namespace {

// Below this size a normal's X and Y parts count as zero for the arbitrary-axis rule.
constexpr double kArbitraryAxisLimit = 1.0 / 64.0;

double dot(const KyGeVector3d& a, const KyGeVector3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

KyGeVector3d cross(const KyGeVector3d& a, const KyGeVector3d& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

KyGeVector3d scaled(const KyGeVector3d& v, double factor) { return {v.x * factor, v.y * factor, v.z * factor}; }

KyGeVector3d sum(const KyGeVector3d& a, const KyGeVector3d& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

KyGeVector3d unit(const KyGeVector3d& v, const KyGeVector3d& fallback) {
  double size = std::sqrt(dot(v, v));
  return size > 0.0 ? scaled(v, 1.0 / size) : fallback;
}

}  // namespace

// A zero normal falls back to world Z. Near Z, the world Y axis is the reference, since crossing Z
// with a nearly parallel normal would give an unstable X axis. For the normal (0, 0, -1), X
// becomes (-1, 0, 0) and Y stays (0, 1, 0).
Ecs::Ecs(const KyGeVector3d& normal) : m_z(unit(normal, KyGeVector3d::kZAxis)) {
  bool nearZ = std::abs(m_z.x) < kArbitraryAxisLimit && std::abs(m_z.y) < kArbitraryAxisLimit;
  KyGeVector3d reference = nearZ ? KyGeVector3d{0.0, 1.0, 0.0} : KyGeVector3d::kZAxis;
  m_x = unit(cross(reference, m_z), KyGeVector3d::kXAxis);
  m_y = cross(m_z, m_x);
}

KyGePoint3d Ecs::toWorld(const KyGePoint3d& p) const {
  if (isWorld()) return p;
  return KyGePoint3d::kOrigin + sum(sum(scaled(m_x, p.x), scaled(m_y, p.y)), scaled(m_z, p.z));
}

KyGePoint3d Ecs::fromWorld(const KyGePoint3d& p) const {
  if (isWorld()) return p;
  KyGeVector3d v = p - KyGePoint3d::kOrigin;
  // Dot products undo toWorld only because the axes are perpendicular and of unit length.
  return {dot(v, m_x), dot(v, m_y), dot(v, m_z)};
}

KyGeVector3d Ecs::direction(double radians) const {
  return sum(scaled(m_x, std::cos(radians)), scaled(m_y, std::sin(radians)));
}

}  // namespace ky::db
