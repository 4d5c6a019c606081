#include "host/db/KyDbMText.h"

#include <cmath>

#include "host/db/CheckedSetter.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbField.h"
#include "host/db/MTextFormatting.h"

KYDB_DEFINE_MEMBERS(KyDbMText, KyDbEntity)

KyDbMText::KyDbMText() = default;

// The condition given with each setter limits its value. A direction needs a nonzero x or y
// because rotation() uses only those two, and isfinite keeps NaN and infinity out of the sizes.
KYDB_CHECKED_SETTER(KyDbMText, setLocation, const KyGePoint3d&, m_mtext.location, true, true)
KYDB_CHECKED_SETTER(KyDbMText, setNormal, const KyGeVector3d&, m_mtext.normal, true, true)
KYDB_CHECKED_SETTER(KyDbMText, setDirection, const KyGeVector3d&, m_mtext.direction, value.x != 0.0 || value.y != 0.0,
                    true)
KYDB_CHECKED_SETTER(KyDbMText, setWidth, double, m_mtext.width, std::isfinite(value) && value >= 0.0, true)
KYDB_CHECKED_SETTER(KyDbMText, setTextHeight, double, m_mtext.textHeight, std::isfinite(value) && value > 0.0, true)
KYDB_CHECKED_SETTER(KyDbMText, setAttachment, AttachmentPoint, m_mtext.attachment,
                    value >= kTopLeft && value <= kBottomRight, true)
KYDB_CHECKED_SETTER(KyDbMText, setTextStyle, KyDbObjectId, m_mtext.style, true, true)
KYDB_CHECKED_SETTER(KyDbMText, setLineSpacingFactor, double, m_mtext.lineSpacingFactor,
                    std::isfinite(value) && value > 0.0, true)

KyChar* KyDbMText::contents() const { return kyutNewString(m_mtext.contents.view()); }

Qarn::ErrorStatus KyDbMText::setContents(const KyChar* contents) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  m_mtext.contents = ky::db::CompactString(contents != nullptr ? contents : u"");
  noteModified();
  return Qarn::eOk;
}

KyString KyDbMText::text() const {
  return kydbStripMTextFormatting(m_mtext.contents.c_str(), m_mtext.style, KyDbMTextStrip::kKeepParagraphs);
}

// The angle lies between -pi and pi, so setting 3*pi/2 reads back as about -pi/2.
double KyDbMText::rotation() const { return std::atan2(m_mtext.direction.y, m_mtext.direction.x); }

Qarn::ErrorStatus KyDbMText::setRotation(double radians) {
  // The cosine of an infinite angle is NaN, and NaN != 0.0 is true, so setDirection's own
  // condition would not stop it.
  if (!std::isfinite(radians)) return Qarn::eInvalidInput;
  return setDirection({std::cos(radians), std::sin(radians), 0.0});
}

void KyDbMText::applyDatabaseDefaults(KyDbDatabase& database) {
  KyDbEntity::applyDatabaseDefaults(database);
  if (m_mtext.style.isNull()) m_mtext.style = database.textstyle();
}

void KyDbMText::fieldAttached(const KyChar* key, KyDbField& field) {
  if (KyString(key).compareNoCase(u"TEXT") != 0 || field.hasData(u"KYFD_FIELDTEXT_SKIPTEXTRESET")) return;
  // A field that already has a value shows that value: attaching it again, as closing the editor
  // does, must not change what the drawing holds. Only a field without one is evaluated.
  if ((field.state() & KyDbField::kHasCache) == 0) field.evaluate(database());
  // A field whose value is unknown (a foreign kind without a cached value) leaves the text.
  if ((field.state() & (KyDbField::kEvaluated | KyDbField::kHasCache)) == 0) return;
  m_mtext.contents = ky::db::CompactString(field.getValue().str());
  noteModified();
}
