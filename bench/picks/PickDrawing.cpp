/*
 * Builds a database holding one title block definition and a square grid of references to it, and
 * records the ids and some points to pick at. The definition comes first because each reference
 * needs its id. Objects are filled while open and closed before the drawing is returned, and a
 * step that fails ends the program, so benchmarks do not run on half a drawing.
 */
#include "bench/picks/PickDrawing.h"

#include <cmath>
#include <cstdlib>

#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbBlockTableRecord.h"
#include "host/db/KyDbCurves.h"
#include "host/db/KyDbSymbolTables.h"
#include "host/db/OpenObject.h"

namespace ky::bench {
namespace {

constexpr const KyChar* kTags[] = {u"TITLE", u"NUMBER", u"REVISION", u"DATE"};
constexpr double kSpacing = 50.0;

// Unlike assert, this also evaluates its argument in release builds, which matters because the
// calls that build the drawing stand inside it.
void require(bool condition) {
  if (!condition) std::abort();
}

// Closes the entity once it has an owner; from then on callers reach it by the id.
void append(KyDbBlockTableRecord& owner, KyDbEntity* entity, KyDbObjectId& id) {
  require(owner.appendKyDbEntity(id, entity) == Qarn::eOk);
  entity->close();
}

KyDbObjectId addTitleBlock(KyDbDatabase& database) {
  KyDbBlockTable* blocks = nullptr;
  require(database.getSymbolTable(blocks, KyDb::kForWrite) == Qarn::eOk);
  auto* definition = new KyDbBlockTableRecord;
  definition->setName(u"TITLE");
  KyDbObjectId blockId;
  require(blocks->add(blockId, definition) == Qarn::eOk);
  blocks->close();
  auto* frame = new KyDbPolyline;
  frame->setVertices({{0, 0}, {40, 0}, {40, 20}, {0, 20}});
  frame->setClosed(true);
  KyDbObjectId id;
  append(*definition, frame, id);
  for (int i = 0; i < 4; ++i) {
    auto* tag = new KyDbAttributeDefinition;
    tag->setTag(kTags[i]);
    tag->setPrompt(kTags[i]);
    tag->setHeight(2.0);
    // Baselines at 2, 6, 10 and 14 with a height of 2 keep all four texts inside the frame of
    // height 20.
    tag->setPosition({2.0, 2.0 + 4.0 * i, 0.0});
    append(*definition, tag, id);
  }
  definition->close();
  return blockId;
}

void addReference(PickDrawing& drawing, KyDbBlockTableRecord& space, KyDbObjectId blockId, KyGePoint3d at) {
  auto* reference = new KyDbBlockReference(at, blockId);
  KyDbObjectId referenceId;
  append(space, reference, referenceId);
  // The append closed the reference, so it is opened again to take its attributes.
  require(kydbOpenObject(reference, referenceId, KyDb::kForWrite) == Qarn::eOk);
  for (int i = 0; i < 4; ++i) {
    auto* attribute = new KyDbAttribute;
    attribute->setTag(kTags[i]);
    attribute->setTextString(u"Value 1234");
    attribute->setHeight(2.0);
    // The definition's offsets moved to the insertion point: attribute 2 of a reference at (50, 0)
    // stands at (52, 10).
    KyGePoint3d position{at.x + 2.0, at.y + 2.0 + 4.0 * i, 0.0};
    attribute->setPosition(position);
    attribute->setAlignmentPoint(position);
    KyDbObjectId attributeId;
    require(reference->appendAttribute(attributeId, attribute) == Qarn::eOk);
    attribute->close();
    drawing.attributes.push_back(attributeId);
  }
  reference->close();
  drawing.references.push_back(referenceId);
}

}  // namespace

PickDrawing makePickDrawing(std::size_t references) {
  PickDrawing drawing{std::make_unique<KyDbDatabase>(), {}, {}, {}};
  KyDbObjectId blockId = addTitleBlock(*drawing.database);
  KyDbBlockTableRecord* space = nullptr;
  require(kydbOpenObject(space, drawing.database->modelSpaceId(), KyDb::kForWrite) == Qarn::eOk);
  // The smallest square that holds them all: 1000 references give a side of 32, and number 40
  // stands at (400, 50). For none the side is zero, but the loop that divides by it does not run.
  std::size_t side = static_cast<std::size_t>(std::ceil(std::sqrt(double(references))));
  for (std::size_t i = 0; i < references; ++i) {
    KyGePoint3d at{kSpacing * double(i % side), kSpacing * double(i / side), 0.0};
    addReference(drawing, *space, blockId, at);
    // One unit right of and half a unit above a text's start. Number 0 always gives a point, and
    // successive points take the four attributes in turn.
    if (i % 997 == 0) drawing.attributePoints.push_back({at.x + 3.0, at.y + 2.5 + 4.0 * double(i % 4), 0.0});
  }
  space->close();
  return drawing;
}

}  // namespace ky::bench
