/*
 * Defines the constructors and setters of the four curve entities. Nearly all setters come from
 * one macro, which is given the member to change and the condition a new `value` has to meet.
 * Points, the normal, the vertex list and the closed flag carry no condition, while the radius,
 * angles and elevation must be finite. Inserting a vertex is written out by hand because its check
 * depends on the current vertex count.
 */
#include "host/db/KyDbCurves.h"

#include <cmath>

#include "host/db/CheckedSetter.h"

KYDB_DEFINE_MEMBERS(KyDbLine, KyDbEntity)
KYDB_DEFINE_MEMBERS(KyDbCircle, KyDbEntity)
KYDB_DEFINE_MEMBERS(KyDbArc, KyDbCircle)
KYDB_DEFINE_MEMBERS(KyDbPolyline, KyDbEntity)

KyDbLine::KyDbLine(const KyGePoint3d& start, const KyGePoint3d& end) : m_start(start), m_end(end) {}
KYDB_CHECKED_SETTER(KyDbLine, setStartPoint, const KyGePoint3d&, m_start, true, true)
KYDB_CHECKED_SETTER(KyDbLine, setEndPoint, const KyGePoint3d&, m_end, true, true)

KyDbCircle::KyDbCircle(const KyGePoint3d& center, double radius) : m_center(center), m_radius(radius) {}
KYDB_CHECKED_SETTER(KyDbCircle, setCenter, const KyGePoint3d&, m_center, true, true)
KYDB_CHECKED_SETTER(KyDbCircle, setRadius, double, m_radius, std::isfinite(value) && value > 0.0, true)
KYDB_CHECKED_SETTER(KyDbCircle, setNormal, const KyGeVector3d&, m_normal, true, true)

KyDbArc::KyDbArc(const KyGePoint3d& center, double radius, double startAngle, double endAngle)
    : KyDbCircle(center, radius), m_startAngle(startAngle), m_endAngle(endAngle) {}
// Angles only have to be finite: they are not brought into one turn or ordered, so a start may be
// larger than its end.
KYDB_CHECKED_SETTER(KyDbArc, setStartAngle, double, m_startAngle, std::isfinite(value), true)
KYDB_CHECKED_SETTER(KyDbArc, setEndAngle, double, m_endAngle, std::isfinite(value), true)

KYDB_CHECKED_SETTER(KyDbPolyline, setVertices, std::vector<Vertex>, m_vertices, true, true)
KYDB_CHECKED_SETTER(KyDbPolyline, setClosed, bool, m_closed, true, true)
KYDB_CHECKED_SETTER(KyDbPolyline, setElevation, double, m_elevation, std::isfinite(value), true)

Qarn::ErrorStatus KyDbPolyline::addVertexAt(unsigned int index, const Vertex& vertex) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  // An index equal to the size appends: with 3 vertices, 3 adds at the end and 4 is refused.
  if (index > m_vertices.size()) return Qarn::eInvalidInput;
  m_vertices.insert(m_vertices.begin() + index, vertex);
  noteModified();
  return Qarn::eOk;
}
