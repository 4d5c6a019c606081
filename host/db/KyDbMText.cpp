#include "host/db/KyDbMText.h"

#include <cmath>

#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbField.h"
#include "host/db/MTextFormatting.h"

KYDB_DEFINE_MEMBERS(KyDbMText, KyDbEntity)

KyDbMText::KyDbMText() = default;

#define KYDB_MTEXT_SETTER(Setter, Type, member, valid)                       \
  Qarn::ErrorStatus KyDbMText::Setter(Type value) {                          \
    if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) {   \
      return status;                                                         \
    }                                                                        \
    if (!(valid)) return Qarn::eInvalidInput;                                \
    m_mtext.member = value;                                                  \
    noteModified();                                                          \
    return Qarn::eOk;                                                        \
  }

KYDB_MTEXT_SETTER(setLocation, const KyGePoint3d&, location, true)
KYDB_MTEXT_SETTER(setNormal, const KyGeVector3d&, normal, true)
KYDB_MTEXT_SETTER(setDirection, const KyGeVector3d&, direction, value.x != 0.0 || value.y != 0.0)
KYDB_MTEXT_SETTER(setWidth, double, width, std::isfinite(value) && value >= 0.0)
KYDB_MTEXT_SETTER(setTextHeight, double, textHeight, std::isfinite(value) && value > 0.0)
KYDB_MTEXT_SETTER(setAttachment, AttachmentPoint, attachment, value >= kTopLeft && value <= kBottomRight)
KYDB_MTEXT_SETTER(setTextStyle, KyDbObjectId, style, true)
KYDB_MTEXT_SETTER(setLineSpacingFactor, double, lineSpacingFactor, std::isfinite(value) && value > 0.0)

#undef KYDB_MTEXT_SETTER

KyChar* KyDbMText::contents() const { return kyutNewString(m_mtext.contents); }

Qarn::ErrorStatus KyDbMText::setContents(const KyChar* contents) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  m_mtext.contents = contents != nullptr ? contents : u"";
  noteModified();
  return Qarn::eOk;
}

KyString KyDbMText::text() const {
  return kydbStripMTextFormatting(m_mtext.contents.c_str(), m_mtext.style, KyDbMTextStrip::kKeepParagraphs);
}

double KyDbMText::rotation() const { return std::atan2(m_mtext.direction.y, m_mtext.direction.x); }

Qarn::ErrorStatus KyDbMText::setRotation(double radians) {
  if (!std::isfinite(radians)) return Qarn::eInvalidInput;
  return setDirection({std::cos(radians), std::sin(radians), 0.0});
}

void KyDbMText::applyDatabaseDefaults(KyDbDatabase& database) {
  KyDbEntity::applyDatabaseDefaults(database);
  if (m_mtext.style.isNull()) m_mtext.style = database.textstyle();
}

void KyDbMText::fieldAttached(const KyChar* key, KyDbField& field) {
  if (KyString(key).compareNoCase(u"TEXT") != 0 || field.hasData(u"KYFD_FIELDTEXT_SKIPTEXTRESET")) return;
  field.evaluate(database());
  m_mtext.contents = field.getValue().str();
  noteModified();
}
