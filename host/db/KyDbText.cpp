#include "host/db/KyDbText.h"

#include <cmath>
#include <cstring>

#include "host/db/EntityCoordinates.h"
#include "host/db/Internal.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbField.h"
#include "host/db/TextMetrics.h"

KYDB_DEFINE_MEMBERS(KyDbText, KyDbEntity)

KyDbText::KyDbText() = default;

// A text read from a file keeps the points it was read with until what places its characters
// changes: the host's metrics would not give them back exactly, so a change of color alone
// would move it. The setters are checked as KYDB_CHECKED_SETTER's are.
template <class Member>
Qarn::ErrorStatus KyDbText::setLayout(Member& member, const Member& value, bool valid) {
  return checkedChange(valid, true, [&] {
    noteLayoutEdit(!(member == value));
    member = value;
  });
}

template <class Member>
Qarn::ErrorStatus KyDbText::setShape(Member Shape::*member, const Member& value, bool valid, bool placesText) {
  return checkedChange(valid, true, [&] {
    if (placesText) noteLayoutEdit(!(m_text.shape.get().*member == value));
    m_text.shape.set(member, value);
  });
}

void KyDbText::noteLayoutEdit(bool changed) {
  if (changed && slot() != nullptr) m_layoutEdited = true;
}

namespace {

bool isFinite(const KyGePoint3d& point) {
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

}  // namespace

// An alignment point the same to the bit as the position takes no room of its own, so that a
// position set later leaves the alignment point where it was.
void KyDbText::storePoints(const KyGePoint3d& position, const KyGePoint3d& alignmentPoint) {
  bool apart = std::memcmp(&position, &alignmentPoint, sizeof position) != 0;
  m_text.shape.set(&Shape::alignmentPoint, apart ? alignmentPoint : KyGePoint3d());
  m_alignmentApart = apart;
  m_text.position = position;
}

Qarn::ErrorStatus KyDbText::setPoints(const KyGePoint3d& position, const KyGePoint3d& alignmentPoint) {
  return checkedChange(isFinite(position) && isFinite(alignmentPoint), true, [&] {
    noteLayoutEdit(!(position == this->position()) || !(alignmentPoint == this->alignmentPoint()));
    storePoints(position, alignmentPoint);
  });
}

Qarn::ErrorStatus KyDbText::setPosition(const KyGePoint3d& point) { return setPoints(point, alignmentPoint()); }
Qarn::ErrorStatus KyDbText::setAlignmentPoint(const KyGePoint3d& point) { return setPoints(position(), point); }
Qarn::ErrorStatus KyDbText::setHeight(double height) {
  return setLayout(m_text.height, height, std::isfinite(height) && height > 0.0);
}
Qarn::ErrorStatus KyDbText::setRotation(double radians) {
  return setLayout(m_text.rotation, radians, std::isfinite(radians));
}
Qarn::ErrorStatus KyDbText::mirrorInX(bool mirror) { return setLayout(m_mirroredInX, mirror, true); }
Qarn::ErrorStatus KyDbText::mirrorInY(bool mirror) { return setLayout(m_mirroredInY, mirror, true); }
Qarn::ErrorStatus KyDbText::setHorizontalMode(KyDb::TextHorzMode mode) {
  return setLayout(m_horizontalMode, static_cast<std::uint8_t>(mode),
                   mode >= KyDb::kTextLeft && mode <= KyDb::kTextFit);
}
Qarn::ErrorStatus KyDbText::setVerticalMode(KyDb::TextVertMode mode) {
  return setLayout(m_verticalMode, static_cast<std::uint8_t>(mode), mode >= KyDb::kTextBase && mode <= KyDb::kTextTop);
}
Qarn::ErrorStatus KyDbText::setNormal(const KyGeVector3d& normal) {
  return setShape(&Shape::normal, normal, true, true);
}
Qarn::ErrorStatus KyDbText::setThickness(double thickness) {
  return setShape(&Shape::thickness, thickness, std::isfinite(thickness), false);
}
Qarn::ErrorStatus KyDbText::setOblique(double radians) {
  return setShape(&Shape::oblique, radians, std::isfinite(radians), true);
}
Qarn::ErrorStatus KyDbText::setWidthFactor(double factor) {
  return setShape(&Shape::widthFactor, factor, std::isfinite(factor) && factor > 0.0, true);
}

KyChar* KyDbText::textString() const { return kyutNewString(m_text.string.view()); }

Qarn::ErrorStatus KyDbText::setTextString(const KyChar* text) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  std::u16string_view string = text != nullptr ? text : u"";
  noteLayoutEdit(string != m_text.string.view());
  m_text.string = ky::db::CompactString(string);
  noteModified();
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbText::setTextStyle(KyDbObjectId styleId) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  if (!styleId.isNull() && ky::db::peek<KyDbObject>(styleId) == nullptr) return Qarn::eNullObjectId;
  noteLayoutEdit(styleId != m_text.style);
  m_text.style = styleId;
  noteModified();
  return Qarn::eOk;
}

bool KyDbText::isDefaultAlignment() const {
  return m_horizontalMode == KyDb::kTextLeft && m_verticalMode == KyDb::kTextBase;
}

namespace {

// Turns a vector counterclockwise about Z by an angle in radians, leaving z alone: (4, 0) turned
// by a quarter turn becomes (0, 4).
KyGeVector3d rotated(const KyGeVector3d& v, double angle) {
  double c = std::cos(angle);
  double s = std::sin(angle);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

// The points are the world's; the text's justification works in the plane of its normal. A text
// so large that its extent overflows keeps the place it had: points beyond any number could not
// be drawn, saved or read back.
Qarn::ErrorStatus KyDbText::adjustAlignment(const KyDbDatabase*) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  if (slot() != nullptr && !m_layoutEdited) return Qarn::eOk;
  m_layoutEdited = false;
  ky::db::Ecs ecs(normal());
  double height = m_text.height;
  double rotation = m_text.rotation;
  double widthFactor = this->widthFactor();
  KyGePoint3d ownPosition = ecs.fromWorld(position());
  KyGePoint3d ownAlignmentPoint = ecs.fromWorld(alignmentPoint());
  if (isDefaultAlignment()) {
    ownAlignmentPoint = ownPosition;
  } else if (m_horizontalMode == KyDb::kTextAlign || m_horizontalMode == KyDb::kTextFit) {
    KyGeVector3d baseline = ownAlignmentPoint - ownPosition;
    double length = std::hypot(baseline.x, baseline.y);
    double natural = ky::db::textWidth(m_text.string.size(), height, widthFactor);
    if (length > 0.0 && natural > 0.0 && std::isfinite(natural)) {
      rotation = std::atan2(baseline.y, baseline.x);
      if (m_horizontalMode == KyDb::kTextAlign) {
        height *= length / natural;
      } else {
        widthFactor *= length / natural;
      }
    }
  } else {
    KyGeVector3d offset = rotated(ky::db::justificationOffset(*this), rotation);
    ownPosition = {ownAlignmentPoint.x - offset.x, ownAlignmentPoint.y - offset.y, ownAlignmentPoint.z - offset.z};
  }
  KyGePoint3d position = ecs.toWorld(ownPosition);
  KyGePoint3d alignmentPoint = ecs.toWorld(ownAlignmentPoint);
  if (!isFinite(position) || !isFinite(alignmentPoint) || !std::isfinite(height) || !std::isfinite(widthFactor)) {
    return Qarn::eInvalidInput;
  }
  m_text.rotation = rotation;
  m_text.height = height;
  m_text.shape.set(&Shape::widthFactor, widthFactor);
  storePoints(position, alignmentPoint);
  noteModified();
  return Qarn::eOk;
}

void KyDbText::applyDatabaseDefaults(KyDbDatabase& database) {
  KyDbEntity::applyDatabaseDefaults(database);
  // A style chosen earlier is kept; only a null one takes the database's current style.
  if (m_text.style.isNull()) m_text.style = database.textstyle();
}

// Attaching a "TEXT" field shows its value, unless the caller asked to keep the text.
void KyDbText::fieldAttached(const KyChar* key, KyDbField& field) {
  if (KyString(key).compareNoCase(u"TEXT") != 0 || field.hasData(u"KYFD_FIELDTEXT_SKIPTEXTRESET")) return;
  // A field that already has a value shows that value: attaching it again, as closing the editor
  // does, must not change what the drawing holds. Only a field without one is evaluated.
  if ((field.state() & KyDbField::kHasCache) == 0) field.evaluate(database());
  // A field whose value is unknown (a foreign kind without a cached value) leaves the text.
  if ((field.state() & (KyDbField::kEvaluated | KyDbField::kHasCache)) == 0) return;
  m_text.string = ky::db::CompactString(field.getValue().str());
  noteModified();
}
