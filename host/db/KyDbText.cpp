#include "host/db/KyDbText.h"

#include <cmath>

#include "host/db/Internal.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbField.h"
#include "host/db/TextMetrics.h"

KYDB_DEFINE_MEMBERS(KyDbText, KyDbEntity)

KyDbText::KyDbText() = default;

#define KYDB_TEXT_SETTER(Setter, Type, member, valid)                        \
  Qarn::ErrorStatus KyDbText::Setter(Type value) {                           \
    if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) {   \
      return status;                                                         \
    }                                                                        \
    if (!(valid)) return Qarn::eInvalidInput;                                \
    m_text.member = value;                                                   \
    noteModified();                                                          \
    return Qarn::eOk;                                                        \
  }

KYDB_TEXT_SETTER(setPosition, const KyGePoint3d&, position, true)
KYDB_TEXT_SETTER(setAlignmentPoint, const KyGePoint3d&, alignmentPoint, true)
KYDB_TEXT_SETTER(setNormal, const KyGeVector3d&, normal, true)
KYDB_TEXT_SETTER(setThickness, double, thickness, std::isfinite(value))
KYDB_TEXT_SETTER(setHeight, double, height, std::isfinite(value) && value > 0.0)
KYDB_TEXT_SETTER(setRotation, double, rotation, std::isfinite(value))
KYDB_TEXT_SETTER(setOblique, double, oblique, std::isfinite(value))
KYDB_TEXT_SETTER(setWidthFactor, double, widthFactor, std::isfinite(value) && value > 0.0)
KYDB_TEXT_SETTER(mirrorInX, bool, mirroredInX, true)
KYDB_TEXT_SETTER(mirrorInY, bool, mirroredInY, true)
KYDB_TEXT_SETTER(setHorizontalMode, KyDb::TextHorzMode, horizontalMode,
                 value >= KyDb::kTextLeft && value <= KyDb::kTextFit)
KYDB_TEXT_SETTER(setVerticalMode, KyDb::TextVertMode, verticalMode,
                 value >= KyDb::kTextBase && value <= KyDb::kTextTop)

#undef KYDB_TEXT_SETTER

KyChar* KyDbText::textString() const { return kyutNewString(m_text.string); }

Qarn::ErrorStatus KyDbText::setTextString(const KyChar* text) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  m_text.string = text != nullptr ? text : u"";
  noteModified();
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbText::setTextStyle(KyDbObjectId styleId) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  if (!styleId.isNull() && ky::db::peek<KyDbObject>(styleId) == nullptr) return Qarn::eNullObjectId;
  m_text.style = styleId;
  noteModified();
  return Qarn::eOk;
}

bool KyDbText::isDefaultAlignment() const {
  return m_text.horizontalMode == KyDb::kTextLeft && m_text.verticalMode == KyDb::kTextBase;
}

namespace {

KyGeVector3d rotated(const KyGeVector3d& v, double angle) {
  double c = std::cos(angle);
  double s = std::sin(angle);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

Qarn::ErrorStatus KyDbText::adjustAlignment(const KyDbDatabase*) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  Data& t = m_text;
  if (isDefaultAlignment()) {
    t.alignmentPoint = t.position;
  } else if (t.horizontalMode == KyDb::kTextAlign || t.horizontalMode == KyDb::kTextFit) {
    KyGeVector3d baseline = t.alignmentPoint - t.position;
    double length = std::hypot(baseline.x, baseline.y);
    double natural = ky::db::textWidth(t.string.size(), t.height, t.widthFactor);
    if (length > 0.0 && natural > 0.0) {
      t.rotation = std::atan2(baseline.y, baseline.x);
      if (t.horizontalMode == KyDb::kTextAlign) {
        t.height *= length / natural;
      } else {
        t.widthFactor *= length / natural;
      }
    }
  } else {
    KyGeVector3d offset = rotated(ky::db::justificationOffset(*this), t.rotation);
    t.position = {t.alignmentPoint.x - offset.x, t.alignmentPoint.y - offset.y, t.alignmentPoint.z - offset.z};
  }
  noteModified();
  return Qarn::eOk;
}

void KyDbText::applyDatabaseDefaults(KyDbDatabase& database) {
  KyDbEntity::applyDatabaseDefaults(database);
  if (m_text.style.isNull()) m_text.style = database.textstyle();
}

// Attaching a "TEXT" field shows its value, unless the caller asked to keep the text.
void KyDbText::fieldAttached(const KyChar* key, KyDbField& field) {
  if (KyString(key).compareNoCase(u"TEXT") != 0 || field.hasData(u"KYFD_FIELDTEXT_SKIPTEXTRESET")) return;
  field.evaluate(database());
  m_text.string = field.getValue().str();
  noteModified();
}
