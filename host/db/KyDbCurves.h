/*
 * Holds the data of four drawable entities and gives it out through inline getters, while changes
 * go through setters that return a status. An arc is built on the circle and adds only its two
 * angles, so center, radius and normal are set through the circle's methods. The polyline keeps
 * its own vertex list, a closed flag and a single elevation.
 */
#pragma once

// The plain geometry of realistic drawings: lines, circles, arcs and lightweight polylines.

#include <vector>

#include "host/db/KyDbEntity.h"
#include "host/db/KyGe.h"

class KyDbLine : public KyDbEntity {
 public:
  KyDbLine() = default;
  KyDbLine(const KyGePoint3d& start, const KyGePoint3d& end);
  KYDB_DECLARE_MEMBERS(KyDbLine)

  KyGePoint3d startPoint() const { return m_start; }
  Qarn::ErrorStatus setStartPoint(const KyGePoint3d& point);
  KyGePoint3d endPoint() const { return m_end; }
  Qarn::ErrorStatus setEndPoint(const KyGePoint3d& point);

 private:
  KyGePoint3d m_start;
  KyGePoint3d m_end;
};

class KyDbCircle : public KyDbEntity {
 public:
  KyDbCircle() = default;
  KyDbCircle(const KyGePoint3d& center, double radius);
  KYDB_DECLARE_MEMBERS(KyDbCircle)

  KyGePoint3d center() const { return m_center; }
  Qarn::ErrorStatus setCenter(const KyGePoint3d& point);
  double radius() const { return m_radius; }
  Qarn::ErrorStatus setRadius(double radius);
  KyGeVector3d normal() const { return m_normal; }
  Qarn::ErrorStatus setNormal(const KyGeVector3d& normal);

 private:
  KyGePoint3d m_center;
  // The default already meets the rule of setRadius() that a radius is above zero.
  double m_radius = 1.0;
  KyGeVector3d m_normal = KyGeVector3d::kZAxis;
};

// Code that is handed a KyDbCircle pointer may therefore be holding an arc.
class KyDbArc : public KyDbCircle {
 public:
  KyDbArc() = default;
  KyDbArc(const KyGePoint3d& center, double radius, double startAngle, double endAngle);
  KYDB_DECLARE_MEMBERS(KyDbArc)

  double startAngle() const { return m_startAngle; }
  Qarn::ErrorStatus setStartAngle(double radians);
  double endAngle() const { return m_endAngle; }
  Qarn::ErrorStatus setEndAngle(double radians);

 private:
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
};

class KyDbPolyline : public KyDbEntity {
 public:
  // Position is x and y only; the elevation is kept once for the whole polyline.
  struct Vertex {
    double x = 0.0;
    double y = 0.0;
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
    // Compares all five numbers exactly, without a tolerance, so vertices that differ by a
    // rounding error are unequal.
    bool operator==(const Vertex&) const = default;
  };

  KyDbPolyline() = default;
  KYDB_DECLARE_MEMBERS(KyDbPolyline)

  const std::vector<Vertex>& vertices() const { return m_vertices; }
  unsigned int numVerts() const { return static_cast<unsigned int>(m_vertices.size()); }
  // Inserts before `index`, from 0 to numVerts(); later vertices move up by one.
  Qarn::ErrorStatus addVertexAt(unsigned int index, const Vertex& vertex);
  Qarn::ErrorStatus setVertices(std::vector<Vertex> vertices);
  bool isClosed() const { return m_closed; }
  // Sets the flag alone: the first vertex is not repeated at the end of the list.
  Qarn::ErrorStatus setClosed(bool closed);
  double elevation() const { return m_elevation; }
  Qarn::ErrorStatus setElevation(double elevation);

 private:
  std::vector<Vertex> m_vertices;
  bool m_closed = false;
  double m_elevation = 0.0;
};
