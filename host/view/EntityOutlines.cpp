/*
 * Turns curves into point lists that a canvas can join with straight lines. outlinesOf picks the
 * entity's kind; circles, arcs and bulged polyline segments all take their number of chords from
 * chordsFor. A closed outline leaves out the repeated first point, because the canvas draws the
 * closing side itself.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/db/KyDbCurves.h"
#include "host/ed/EditorGeometry.h"
#include "host/view/EntityGeometry.h"

namespace ky::view {
namespace {

constexpr int kFewestChords = 8;
constexpr int kMostChords = 512;
constexpr double kTurn = 2.0 * std::numbers::pi;

// Radius 10, a full turn and chord 3 give 62.8 / 3, so 21 chords. The lower bound shrinks with the
// sweep, from 8 for a full turn to 4 for a half, but never below 2.
int chordsFor(double radius, double sweep, double chord) {
  double length = std::abs(radius * sweep);
  int wanted = chord > 0.0 ? int(std::ceil(length / chord)) : kMostChords;
  int fewest = std::max(2, int(std::ceil(kFewestChords * std::abs(sweep) / kTurn)));
  return std::clamp(wanted, fewest, kMostChords);
}

// The arc of a circle in the plane of `normal`, from `start` sweeping `sweep` radians.
Outline arcOutline(const KyDbCircle& circle, double start, double sweep, double chord) {
  // Angles are measured in the circle's own plane, so the centre is taken into it and each point
  // back out. Dropping z then gives the view from above, where a tilted circle appears as an
  // ellipse.
  ky::ed::Ecs ecs(circle.normal());
  KyGePoint3d centre = ecs.fromWorld(circle.center());
  double r = circle.radius();
  int chords = chordsFor(r, sweep, chord);
  Outline outline;
  for (int i = 0; i <= chords; ++i) {
    double angle = start + sweep * i / chords;
    KyGePoint3d world = ecs.toWorld({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle), centre.z});
    outline.points.push_back({world.x, world.y});
  }
  return outline;
}

Outline circleOutline(const KyDbCircle& circle, double chord) {
  // Arcs arrive here through the circle cast in outlinesOf, so they must be told apart before a
  // full circle is assumed.
  if (const auto* arc = KyDbArc::cast(&circle)) {
    double sweep = arc->endAngle() - arc->startAngle();
    // Brings the sweep into one positive turn: from 270 to 90 degrees is -180, which becomes 180.
    // Equal angles give 0, taken below as a full turn.
    sweep -= kTurn * std::floor(sweep / kTurn);
    return arcOutline(circle, arc->startAngle(), sweep == 0.0 ? kTurn : sweep, chord);
  }
  Outline outline = arcOutline(circle, 0.0, kTurn, chord);
  // The last point repeats the first after a full turn, and closing the outline draws that side.
  outline.points.pop_back();
  outline.closed = true;
  return outline;
}

// A segment with a bulge is the arc whose sweep is four times the bulge's arc tangent.
void addSegment(Outline& outline, const KyDbPolyline::Vertex& from, const KyDbPolyline::Vertex& to, double chord) {
  if (from.bulge == 0.0) {
    outline.points.push_back({to.x, to.y});
    return;
  }
  double sweep = 4.0 * std::atan(from.bulge);
  double dx = to.x - from.x, dy = to.y - from.y;
  double half = std::hypot(dx, dy) / 2.0;
  // Coincident ends define no arc, and the centre formula below would divide by zero.
  if (half == 0.0) return;
  double radius = half / std::abs(std::sin(sweep / 2.0));
  // Signed distance from the chord's middle to the centre, positive to the left of the direction
  // of travel. The cosine turns negative beyond a half turn and moves the centre across. Bulge 1
  // from (0, 0) to (2, 0) gives sweep pi, radius 1 and centre (1, 0).
  double toCentre = radius * std::cos(sweep / 2.0) * (sweep > 0.0 ? 1.0 : -1.0);
  double cx = from.x + dx / 2.0 - dy / (2.0 * half) * toCentre;
  double cy = from.y + dy / 2.0 + dx / (2.0 * half) * toCentre;
  double start = std::atan2(from.y - cy, from.x - cx);
  int chords = chordsFor(radius, sweep, chord);
  for (int i = 1; i <= chords; ++i) {
    double angle = start + sweep * i / chords;
    outline.points.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
  }
}

Outline polylineOutline(const KyDbPolyline& polyline, double chord) {
  const auto& v = polyline.vertices();
  Outline outline;
  if (v.empty()) return outline;
  outline.points.push_back({v[0].x, v[0].y});
  for (std::size_t i = 1; i < v.size(); ++i) addSegment(outline, v[i - 1], v[i], chord);
  if (polyline.isClosed() && v.size() > 1) {
    addSegment(outline, v.back(), v.front(), chord);
    // Removes the copy of the first vertex that the closing segment ended on.
    outline.points.pop_back();
    outline.closed = true;
  }
  return outline;
}

}  // namespace

std::vector<Outline> outlinesOf(const KyDbEntity& entity, double chord) {
  if (const auto* line = KyDbLine::cast(&entity)) {
    KyGePoint3d a = line->startPoint(), b = line->endPoint();
    return {Outline{{{a.x, a.y}, {b.x, b.y}}, false}};
  }
  if (const auto* circle = KyDbCircle::cast(&entity)) return {circleOutline(*circle, chord)};
  if (const auto* polyline = KyDbPolyline::cast(&entity)) return {polylineOutline(*polyline, chord)};
  return {};
}

}  // namespace ky::view
