/*
 * Keeps an attribute and the multi-line text it may embed in step. Placement and look go from the
 * attribute to the embedded text, while its contents come back as the attribute's own string.
 * Fields under "TEXT" are compared by code and copied only when they differ.
 */
#include "host/db/KyDbAttribute.h"

#include "host/db/AttributeCommon.h"
#include "host/db/Internal.h"
#include "host/db/KyDbField.h"

KYDB_DEFINE_MEMBERS(KyDbAttribute, KyDbText)
KYDB_DEFINE_ATTRIBUTE_COMMON(KyDbAttribute)

KyDbAttribute::KyDbAttribute() = default;

Qarn::ErrorStatus KyDbAttribute::setLockPositionInBlock(bool lock) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  m_modes.lockPosition = lock;
  return Qarn::eOk;
}

namespace {

// A copy of `source` attached to `target` under "TEXT" without changing what `target` shows.
Qarn::ErrorStatus attachCopy(KyDbObject& target, const KyDbField& source) {
  auto* field = new KyDbField();
  kydbCopyField(&source, field);
  // The mark must be set before setField and is taken off once the field is attached, while the
  // field can still be written; closing comes last. On failure the field is still ours to delete.
  KyFdFieldValue keep(1L);
  field->setData(u"KYFD_FIELDTEXT_SKIPTEXTRESET", &keep);
  Qarn::ErrorStatus status = target.setField(u"TEXT", field);
  if (status != Qarn::eOk) {
    delete field;
    return status;
  }
  field->setData(u"KYFD_FIELDTEXT_SKIPTEXTRESET", nullptr);
  ky::db::closeInternally(field->objectId());
  return Qarn::eOk;
}

// Two missing fields count as equal, one missing as different. Values are not compared, so
// evaluating a field anew causes no new copy.
bool sameCode(const KyDbField* a, const KyDbField* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return a->getFieldCode(KyDbField::kAddMarkers) == b->getFieldCode(KyDbField::kAddMarkers);
}

}  // namespace

// The caller owns the returned copy; null means there is no embedded text.
KyDbMText* KyDbAttribute::getMTextAttribute() const {
  const KyDbMText* own = getMTextAttributeConst();
  return own != nullptr ? new KyDbMText(*own) : nullptr;
}

// The embedded text carries a copy of the attribute's field, so that every copy made of it
// (the caller's own, for editing) shows the field too.
const KyDbMText* KyDbAttribute::getMTextAttributeConst() const {
  // The embedded text is brought up to date when asked for, which is why this const method changes
  // it.
  KyDbMText* mtext = m_attribute.mtext.mutableGet();
  if (mtext == nullptr) return nullptr;
  const KyDbField* field = fieldInternal(u"TEXT");
  if (!sameCode(field, mtext->fieldInternal(u"TEXT"))) {
    mtext->removeField(u"TEXT");
    if (field != nullptr) attachCopy(*mtext, *field);
  }
  return mtext;
}

// The multi-line text's field becomes the attribute's; without one the attribute's goes.
Qarn::ErrorStatus KyDbAttribute::setMTextAttribute(const KyDbMText* mtext) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  if (mtext == nullptr) return Qarn::eInvalidInput;
  m_attribute.mtext.set(mtext);
  const KyDbField* given = mtext->fieldInternal(u"TEXT");
  if (given != nullptr && !sameCode(given, fieldInternal(u"TEXT"))) {
    if (Qarn::ErrorStatus status = attachCopy(*this, *given); status != Qarn::eOk) return status;
  } else if (given == nullptr && fieldInternal(u"TEXT") != nullptr) {
    removeField(u"TEXT");
  }
  return updateMTextAttribute();
}

Qarn::ErrorStatus KyDbAttribute::updateMTextAttribute() {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  KyDbMText* mtext = m_attribute.mtext.get();
  if (mtext == nullptr) return Qarn::eNotApplicable;
  // With default alignment the position places the text, otherwise the alignment point does.
  mtext->setLocation(isDefaultAlignment() ? position() : alignmentPoint());
  mtext->setTextHeight(height());
  mtext->setRotation(rotation());
  mtext->setNormal(normal());
  mtext->setTextStyle(textStyle());
  mtext->setColor(color(), false);
  mtext->setLineWeight(lineWeight(), false);
  mtext->setVisibility(visibility(), false);
  // The base class is named so that its version runs, whatever this class defines under that name.
  KyDbText::setTextString(mtext->contentsConst());
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbAttribute::convertIntoMTextAttribute(bool toMText) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  if (!toMText) {
    m_attribute.mtext.set(nullptr);
    noteModified();
    return Qarn::eOk;
  }
  // An existing embedded text is kept, its contents not overwritten by the attribute's string.
  if (isMTextAttribute()) return Qarn::eOk;
  KyDbMText mtext;
  mtext.setContents(textStringConst());
  m_attribute.mtext.set(&mtext);
  return updateMTextAttribute();
}
