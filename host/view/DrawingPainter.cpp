/*
 * Draws model space onto a canvas in one pass. paintDrawing asks the pick index for the entities
 * in view and hands each to a Painter, which either marks a coarse dot or opens the entity and
 * paints it. Block references recurse: each nested level gets a Placement holding the combined map
 * to pixels and the inherited colors. Dots are only collected on the way, so flushDots must run
 * after the last entity or they are lost.
 */
#include "host/view/DrawingPainter.h"

#include <cmath>
#include <unordered_set>

#include "host/db/FaultInjection.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbBlockTableRecord.h"
#include "host/ed/PickIndex.h"
#include "host/ed/ReadOpen.h"
#include "host/view/BlockPlacement.h"
#include "host/view/EntityGeometry.h"
#include "host/view/EntityStyle.h"

namespace ky::view {
namespace {

// Nested references deeper than this are not drawn (it also stops a block that holds itself).
constexpr int kMaxBlockDepth = 16;
// Nor more placed blocks than this within one top-level entity: a block that holds several
// references to another, over and over, would otherwise take time without bound.
constexpr int kMaxNestedBlocks = 20000;
// Serves as the size limit for dots, the side of the dot grid's cells and the least height of
// readable text.
constexpr double kDotPixels = 2.0;
constexpr double kChordPixels = 3.0;
constexpr Rgb kDotColor{150, 156, 166};

struct Placement {
  PlaneMap toDevice;
  Rgb byBlock{255, 255, 255};
  // Stays false at the top level, where an entity on layer "0" takes that layer's own color.
  bool hasLayerZeroColor = false;
  Rgb layerZeroColor;
  int depth = 0;
};

// The square root of the area factor, so a map scaling by 2 and 8 counts as 4. The absolute value
// admits mirrored maps, whose determinant is negative.
double scaleOf(const PlaneMap& map) { return std::sqrt(std::abs(map.a * map.d - map.b * map.c)); }

class Painter {
 public:
  Painter(const DrawingView& view, Canvas& canvas) : m_view(view), m_canvas(canvas) {}

  void paintTopLevel(const ky::ed::PickIndex::Placed& placed);
  const PaintCounts& counts() const { return m_counts; }
  void flushDots() { m_canvas.dots(m_dots, kDotPixels, kDotColor); }

 private:
  bool paintAsDot(const ky::ed::Extents2d& box);
  void paint(const KyDbEntity& entity, const Placement& placement);
  void paintShape(const KyDbEntity& entity, const Placement& placement, Rgb color);
  void paintTexts(const KyDbEntity& entity, const Placement& placement, Rgb color);
  void paintReference(const KyDbBlockReference& reference, const Placement& placement, Rgb color);
  void paintBlock(KyDbObjectId blockId, const Placement& placement);

  const DrawingView& m_view;
  Canvas& m_canvas;
  EntityStyle m_style;
  PaintCounts m_counts;
  std::vector<Point> m_dots;
  std::unordered_set<long long> m_dotCells;
  int m_nestedBlocksLeft = 0;
};

// Both sides must be under two pixels: a long thin line still has one large side and is drawn
// properly.
bool Painter::paintAsDot(const ky::ed::Extents2d& box) {
  double s = m_view.pixelsPerUnit;
  if ((box.maxX - box.minX) * s >= kDotPixels || (box.maxY - box.minY) * s >= kDotPixels) return false;
  // The y axis flips, so the box's minX and maxY give the top left corner on the device.
  Point at = m_view.toDevice().apply(box.minX, box.maxY);
  long long column = std::llround(std::floor(at.x / kDotPixels)), row = std::llround(std::floor(at.y / kDotPixels));
  // Dots snap to two-pixel cells and each cell is drawn once: x = 7.3 falls in column 3, drawn at
  // 6. Keys stay distinct while the columns span fewer than 1000003.
  if (m_dotCells.insert(row * 1000003LL + column).second) {
    m_dots.push_back({double(column) * kDotPixels, double(row) * kDotPixels});
    ++m_counts.dots;
  }
  // Also true when the cell was already taken, so the caller skips the entity either way.
  return true;
}

void Painter::paintTopLevel(const ky::ed::PickIndex::Placed& placed) {
  if (placed.id.isErased() || (placed.box && paintAsDot(*placed.box))) return;
  ky::ed::ReadOpen<KyDbEntity> entity(placed.id);
  if (!entity) return;
  ++m_counts.entities;
  // The allowance is refilled here and shared by all nesting levels below this entity.
  m_nestedBlocksLeft = kMaxNestedBlocks;
  Placement placement;
  placement.toDevice = m_view.toDevice();
  paint(*entity, placement);
}

void Painter::paint(const KyDbEntity& entity, const Placement& placement) {
  if (!m_style.shows(entity)) return;
  const Rgb* layerZero = placement.hasLayerZeroColor ? &placement.layerZeroColor : nullptr;
  Rgb color = m_style.colorOf(entity, placement.byBlock, layerZero);
  if (const auto* reference = KyDbBlockReference::cast(&entity)) return paintReference(*reference, placement, color);
  // Inside a block a variable definition is only a template; paintReference draws the reference's
  // own attributes instead.
  if (const auto* definition = KyDbAttributeDefinition::cast(&entity);
      definition && placement.depth > 0 && !definition->isConstant())
    return;
  paintShape(entity, placement, color);
  paintTexts(entity, placement, color);
}

void Painter::paintShape(const KyDbEntity& entity, const Placement& placement, Rgb color) {
  double scale = scaleOf(placement.toDevice);
  // Chords are asked for in the entity's own units: at 6 pixels per unit, 3 pixels become 0.5. A
  // map flattened to scale 0 passes 0, which chordsFor answers with its largest count.
  for (Outline& outline : outlinesOf(entity, scale > 0.0 ? kChordPixels / scale : 0.0)) {
    for (Point& p : outline.points) p = placement.toDevice.apply(p.x, p.y);
    m_canvas.polyline(outline.points, outline.closed, color);
  }
}

void Painter::paintTexts(const KyDbEntity& entity, const Placement& placement, Rgb color) {
  for (TextRun& run : textRunsOf(entity)) {
    const PlaneMap& map = placement.toDevice;
    run.baseline = map.apply(run.baseline.x, run.baseline.y);
    run.along = map.applyToVector(run.along.x, run.along.y);
    run.up = map.applyToVector(run.up.x, run.up.y);
    run.color = color;
    if (std::hypot(run.up.x, run.up.y) >= kDotPixels) {
      m_canvas.text(run);
      continue;
    }
    // The advance is measured in lengths of `along`, so advance times characters scales that
    // vector to the whole run.
    double length = run.advance * double(run.text.size());
    m_canvas.polyline({run.baseline, {run.baseline.x + run.along.x * length, run.baseline.y + run.along.y * length}},
                      false, color);
  }
}

void Painter::paintReference(const KyDbBlockReference& reference, const Placement& placement, Rgb color) {
  // Depths 0 to 15 are expanded. With ten references in each block that could still mean 10^16
  // placements, hence the separate count below.
  if (placement.depth < kMaxBlockDepth) {
    Placement inner{placement.toDevice, color, true, color, placement.depth + 1};
    for (const PlaneMap& cell : blockCellMaps(reference)) {
      if (m_nestedBlocksLeft == 0) break;
      --m_nestedBlocksLeft;
      // The cell's map applies first, taking block coordinates to those of the reference's owner;
      // the outer map then leads to the device.
      inner.toDevice = placement.toDevice.after(cell);
      paintBlock(reference.blockTableRecord(), inner);
    }
  }
  // Attributes use the outer placement, not `inner`, because they are placed beside the reference
  // and not in its block. They are painted even when the block is too deep to expand.
  for (KyDbObjectId id : reference.attributeIds()) {
    if (id.isErased()) continue;
    ky::ed::ReadOpen<KyDbAttribute> attribute(id);
    if (attribute && !attribute->isInvisible()) paint(*attribute, placement);
  }
}

void Painter::paintBlock(KyDbObjectId blockId, const Placement& placement) {
  ky::ed::ReadOpen<KyDbBlockTableRecord> block(blockId);
  if (!block) return;
  for (KyDbObjectId id : block->entityIds()) {
    if (id.isErased()) continue;
    ky::ed::ReadOpen<KyDbEntity> entity(id);
    if (entity) paint(*entity, placement);
  }
}

}  // namespace

PaintCounts paintDrawing(const KyDbDatabase& database, const DrawingView& view, Canvas& canvas) {
  // Reading the drawing for a picture is the host's own work: it never uses up a planned fault.
  ky::db::HostWorkScope hostWork;
  ky::ed::PickIndex& index = ky::ed::currentPickIndex(database);
  Painter painter(view, canvas);
  for (const auto& placed : index.modelEntitiesIn(view.shown())) painter.paintTopLevel(placed);
  painter.flushDots();
  return painter.counts();
}

}  // namespace ky::view
