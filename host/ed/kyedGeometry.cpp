/*
 * Measures texts described by property lists and moves points between coordinate systems. For a
 * box, the list is gathered into a local text object, which is then measured, so the drawing's own
 * entity is not changed. For a transformation, each end is resolved to a coordinate system given
 * by a normal, and the point passes through world coordinates between them.
 */
#include "host/ed/kyedGeometry.h"

#include <optional>

#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbCurves.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbHostApplicationServices.h"
#include "host/db/KyDbMText.h"
#include "host/db/KyDbSymbolTables.h"
#include "host/db/KyDbText.h"
#include "host/db/TextMetrics.h"
#include "host/ed/EditorGeometry.h"
#include "host/ed/ReadOpen.h"
#include "host/ed/ResbufList.h"
#include "host/ed/kyedEntityName.h"

namespace {

using ky::ed::findGroup;

// The name is looked up in the working database only; a null or unknown name gives a null style
// id, which describedText then sets on the text.
KyDbObjectId styleNamed(const KyChar* name) {
  KyDbDatabase* database = kydbHostApplicationServices()->workingDatabase();
  if (database == nullptr || name == nullptr) return KyDbObjectId::kNull;
  ky::ed::ReadOpen<KyDbTextStyleTable> styles(database->textStyleTableId());
  KyDbObjectId styleId;
  return styles && styles->getAt(name, styleId) == Qarn::eOk ? styleId : KyDbObjectId::kNull;
}

// The text the list describes: a copy of the named text entity, or a new text.
std::optional<KyDbText> describedText(const resbuf* args) {
  std::optional<KyDbText> text;
  if (const resbuf* name = findGroup(args, -1)) {
    ky::ed::ReadOpen<KyDbText> entity(ky::ed::idOfName(name->resval.rlname));
    // A name that does not open as a text leaves `text` empty, so the list's string can still
    // describe a new one.
    if (entity) text.emplace(*entity);
  }
  const resbuf* string = findGroup(args, 1);
  // A group 1 without a string counts as absent, so it does not blank the named entity's text.
  if (string != nullptr && string->resval.rstring == nullptr) string = nullptr;
  if (!text && string == nullptr) return std::nullopt;
  // Without an entity, whatever the list leaves out keeps the value of a newly made KyDbText.
  if (!text) text.emplace();
  if (string != nullptr) text->setTextString(string->resval.rstring);
  if (const resbuf* height = findGroup(args, 40)) text->setHeight(height->resval.rreal);
  if (const resbuf* widthFactor = findGroup(args, 41)) text->setWidthFactor(widthFactor->resval.rreal);
  if (const resbuf* oblique = findGroup(args, 51)) text->setOblique(oblique->resval.rreal);
  if (const resbuf* style = findGroup(args, 7)) text->setTextStyle(styleNamed(style->resval.rstring));
  // A group 71 decides both directions: 2 mirrors in X and also clears mirroring in Y, 6 mirrors
  // in both, 0 in neither. Without the group the entity's own mirroring stays.
  if (const resbuf* mirror = findGroup(args, 71)) {
    text->mirrorInX((mirror->resval.rint & 2) != 0);
    text->mirrorInY((mirror->resval.rint & 4) != 0);
  }
  return text;
}

// Arcs are covered by the circle cast. A kind not tested here, such as a line, and an entity that
// does not open both get the Z axis.
KyGeVector3d entityNormal(KyDbObjectId id) {
  ky::ed::ReadOpen<KyDbEntity> entity(id);
  if (!entity) return KyGeVector3d::kZAxis;
  if (const auto* text = KyDbText::cast(entity.get())) return text->normal();
  if (const auto* mtext = KyDbMText::cast(entity.get())) return mtext->normal();
  if (const auto* reference = KyDbBlockReference::cast(entity.get())) return reference->normal();
  if (const auto* circle = KyDbCircle::cast(entity.get())) return circle->normal();
  return KyGeVector3d::kZAxis;
}

std::optional<ky::ed::Ecs> systemOf(const resbuf* rb) {
  if (rb == nullptr) return std::nullopt;
  switch (rb->restype) {
    case RTSHORT:
      // 0 to 3 give the same system, so converting among them leaves a point where it is.
      if (rb->resval.rint < 0 || rb->resval.rint > 3) return std::nullopt;
      return ky::ed::Ecs(KyGeVector3d::kZAxis);
    case RTENAME: {
      KyDbObjectId id = ky::ed::idOfName(rb->resval.rlname);
      if (id.isNull()) return std::nullopt;
      return ky::ed::Ecs(entityNormal(id));
    }
    case RT3DPOINT:
    case RTPOINT:
      // The three numbers are read as a normal for RTPOINT as well, so the third one must be set.
      return ky::ed::Ecs({rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]});
    default:
      return std::nullopt;
  }
}

}  // namespace

int kyedTextBox(const resbuf* args, ads_point pt1, ads_point pt2) {
  if (pt1 == nullptr || pt2 == nullptr) return RTERROR;
  std::optional<KyDbText> text = describedText(args);
  if (!text) return RTERROR;
  ky::db::TextBox box = ky::db::textBox(*text);
  // Both corners are written only after every check has passed; on RTERROR they keep their old
  // values.
  pt1[0] = box.lowerLeft.x, pt1[1] = box.lowerLeft.y, pt1[2] = box.lowerLeft.z;
  pt2[0] = box.upperRight.x, pt2[1] = box.upperRight.y, pt2[2] = box.upperRight.z;
  return RTNORM;
}

int kyedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int, ads_point result) {
  std::optional<ky::ed::Ecs> source = systemOf(from);
  std::optional<ky::ed::Ecs> target = systemOf(to);
  if (pt == nullptr || result == nullptr || !source || !target) return RTERROR;
  // With a text's entity name as `from` and RTSHORT 0 as `to`, this takes the group 10 point of
  // kydbEntGet to world coordinates.
  KyGePoint3d transformed = target->fromWorld(source->toWorld({pt[0], pt[1], pt[2]}));
  // The result is written after the whole computation, so `pt` and `result` may be the same array.
  result[0] = transformed.x;
  result[1] = transformed.y;
  result[2] = transformed.z;
  return RTNORM;
}
