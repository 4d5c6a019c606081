/*
 * Builds an entity's property list by opening it for reading and appending groups in a fixed
 * order: first those common to all entities, then those of its kind. The kind is found by trying
 * casts in turn, for the type name and again for the groups, so a new kind needs a place in both
 * chains. Layers, text styles and blocks are stored as ids and appear in the list by record name.
 */
#include "host/ed/kyedEntGet.h"

#include "host/db/EntityCoordinates.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbBlockTableRecord.h"
#include "host/db/KyDbCurves.h"
#include "host/db/KyDbSymbolTables.h"
#include "host/db/KyDbUnknown.h"
#include "host/ed/ReadOpen.h"
#include "host/ed/ResbufList.h"
#include "host/ed/kyedEntityName.h"

namespace {

using ky::ed::ResbufList;

// The name is copied while the record is open. A null id or a record that does not open gives an
// empty name, so the group is still present in the list.
std::u16string recordName(KyDbObjectId recordId) {
  ky::ed::ReadOpen<KyDbSymbolTableRecord> record(recordId);
  return record ? std::u16string(record->nameConst()) : std::u16string();
}

// A text's points are given in its own coordinate system, as drawings keep them.
void addTextGroups(ResbufList& list, const KyDbText& text, int verticalCode) {
  // Both the position and the alignment point go through this one system, so groups 10 and 11 can
  // be compared with each other.
  ky::db::Ecs ecs(text.normal());
  list.addPoint(10, ecs.fromWorld(text.position()));
  list.addReal(40, text.height());
  list.addText(1, text.textStringConst());
  list.addReal(50, text.rotation());
  list.addReal(41, text.widthFactor());
  list.addReal(51, text.oblique());
  list.addText(7, recordName(text.textStyle()));
  // A bit field: mirrored in X only gives 2, in Y only 4, in both 2 | 4 = 6. kyedTextBox reads the
  // same bits back from group 71.
  list.addShort(71, (text.isMirroredInX() ? 2 : 0) | (text.isMirroredInY() ? 4 : 0));
  list.addShort(72, text.horizontalMode());
  list.addPoint(11, ecs.fromWorld(text.alignmentPoint()));
  list.addVector(210, text.normal());
  // The code for the vertical mode differs by kind: the caller passes 74 for attributes and their
  // definitions, 73 for plain texts.
  list.addShort(verticalCode, text.verticalMode());
}

void addReferenceGroups(ResbufList& list, const KyDbBlockReference& reference) {
  list.addShort(66, reference.attributeIds().empty() ? 0 : 1);
  list.addText(2, recordName(reference.blockTableRecord()));
  list.addPoint(10, reference.position());
  list.addReal(41, reference.scaleFactors().sx);
  list.addReal(42, reference.scaleFactors().sy);
  list.addReal(43, reference.scaleFactors().sz);
  list.addReal(50, reference.rotation());
  // Only an array of blocks has the column and row groups; a plain reference leaves them out.
  if (const auto* array = KyDbMInsertBlock::cast(&reference)) {
    list.addShort(70, array->columns());
    list.addShort(71, array->rows());
    list.addReal(44, array->columnSpacing());
    list.addReal(45, array->rowSpacing());
  }
  list.addVector(210, reference.normal());
}

void addMTextGroups(ResbufList& list, const KyDbMText& mtext) {
  list.addPoint(10, mtext.location());
  list.addReal(40, mtext.textHeight());
  list.addReal(41, mtext.width());
  // The meaning of a code depends on the kind: 71 is the attachment here but mirroring in a text,
  // and 11 is a direction here but a point there.
  list.addShort(71, mtext.attachment());
  list.addText(1, mtext.contentsConst());
  list.addText(7, recordName(mtext.textStyle()));
  list.addVector(210, mtext.normal());
  list.addVector(11, mtext.direction());
  list.addReal(50, mtext.rotation());
}

void addPolylineGroups(ResbufList& list, const KyDbPolyline& polyline) {
  list.addLong(90, long(polyline.numVerts()));
  list.addShort(70, polyline.isClosed() ? 1 : 0);
  list.addReal(38, polyline.elevation());
  // Each vertex adds a 10, followed by its own 42 only when it is curved. Bulges of 0, 1 and 0
  // give 10, 10, 42, 10, so a reader must attach a 42 to the 10 just before it and take a missing
  // one as 0.
  for (const KyDbPolyline::Vertex& vertex : polyline.vertices()) {
    // The vertices are flat; their common height is given once, in group 38.
    list.addPoint(10, {vertex.x, vertex.y, 0.0});
    if (vertex.bulge != 0.0) list.addReal(42, vertex.bulge);
  }
}

// The groups of the entity's kind.
void addKindGroups(ResbufList& list, const KyDbEntity& entity) {
  // Attributes and definitions are also texts, so they must be tested before KyDbText. Otherwise
  // the text branch would take them, leaving out the tag and flags and using 73 for the vertical
  // mode.
  if (const auto* attribute = KyDbAttribute::cast(&entity)) {
    addTextGroups(list, *attribute, 74);
    list.addText(2, attribute->tagConst());
    list.addShort(70, attribute->attributeFlags());
  } else if (const auto* definition = KyDbAttributeDefinition::cast(&entity)) {
    addTextGroups(list, *definition, 74);
    list.addText(3, definition->promptConst());
    list.addText(2, definition->tagConst());
    list.addShort(70, definition->attributeFlags());
  } else if (const auto* text = KyDbText::cast(&entity)) {
    addTextGroups(list, *text, 73);
  } else if (const auto* mtext = KyDbMText::cast(&entity)) {
    addMTextGroups(list, *mtext);
  } else if (const auto* reference = KyDbBlockReference::cast(&entity)) {
    addReferenceGroups(list, *reference);
  } else if (const auto* line = KyDbLine::cast(&entity)) {
    list.addPoint(10, line->startPoint());
    list.addPoint(11, line->endPoint());
  } else if (const auto* circle = KyDbCircle::cast(&entity)) {
    // An arc passes the circle cast too, so it shares the circle's groups and adds its two angles.
    const auto* arc = KyDbArc::cast(&entity);
    list.addPoint(10, circle->center());
    list.addReal(40, circle->radius());
    list.addVector(210, circle->normal());
    if (arc != nullptr) {
      list.addReal(50, arc->startAngle());
      list.addReal(51, arc->endAngle());
    }
  } else if (const auto* polyline = KyDbPolyline::cast(&entity)) {
    addPolylineGroups(list, *polyline);
  }
}

std::u16string typeName(const KyDbEntity& entity) {
  struct Kind {
    const KyRxClass* rxClass;
    const char16_t* name;
  };
  // Derived classes before their bases.
  const Kind kinds[] = {
      {KyDbAttribute::desc(), u"ATTRIB"},
      {KyDbAttributeDefinition::desc(), u"ATTDEF"},
      {KyDbText::desc(), u"TEXT"},
      {KyDbMText::desc(), u"MTEXT"},
      {KyDbBlockReference::desc(), u"INSERT"},
      {KyDbArc::desc(), u"ARC"},
      {KyDbCircle::desc(), u"CIRCLE"},
      {KyDbLine::desc(), u"LINE"},
      {KyDbPolyline::desc(), u"LWPOLYLINE"},
  };
  // The first match wins, which is why the order of the table matters: with CIRCLE ahead of ARC,
  // an arc would be reported as a circle.
  for (const Kind& kind : kinds) {
    if (entity.isKindOf(kind.rxClass)) return kind.name;
  }
  // An entity kept as unknown reports the type name it carries; another class outside the table
  // reports its runtime class name.
  const auto* unknown = KyDbUnknownEntity::cast(&entity);
  return unknown != nullptr ? ky::toUtf16(unknown->typeName()) : std::u16string(entity.isA()->name());
}

}  // namespace

resbuf* kydbEntGet(const ads_name ent) {
  KyDbObjectId id = ky::ed::idOfName(ent);
  // An erased object can still have an id, so erasure is tested apart from a null id.
  if (id.isNull() || id.isErased()) return nullptr;
  ky::ed::ReadOpen<KyDbEntity> entity(id);
  if (!entity) return nullptr;
  ResbufList list;
  list.addName(-1, id);
  list.addText(0, typeName(*entity));
  list.addText(5, id.handle().wideText());
  list.addName(330, entity->ownerId());
  list.addText(8, recordName(entity->layerId()));
  // A missing group 62 means ByLayer.
  if (!entity->color().isByLayer()) list.addShort(62, entity->colorIndex());
  // An entity of a kind not handled there still gets the common groups above.
  addKindGroups(list, *entity);
  return list.release();
}
