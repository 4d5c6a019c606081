#include "host/db/KyDbAttribute.h"

#include "host/db/Internal.h"
#include "host/db/KyDbField.h"

KYDB_DEFINE_MEMBERS(KyDbAttribute, KyDbText)

using ky::db::AttributeData;

KyDbAttribute::KyDbAttribute() = default;

KyChar* KyDbAttribute::tag() const { return kyutNewString(m_attribute.tag); }

Qarn::ErrorStatus KyDbAttribute::setTag(const KyChar* tag) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  if (tag == nullptr || *tag == 0) return Qarn::eInvalidInput;
  m_attribute.tag = tag;
  return Qarn::eOk;
}

bool KyDbAttribute::isInvisible() const { return (m_attribute.flags & AttributeData::kInvisible) != 0; }
bool KyDbAttribute::isConstant() const { return (m_attribute.flags & AttributeData::kConstant) != 0; }
bool KyDbAttribute::isVerifiable() const { return (m_attribute.flags & AttributeData::kVerifiable) != 0; }
bool KyDbAttribute::isPreset() const { return (m_attribute.flags & AttributeData::kPreset) != 0; }

Qarn::ErrorStatus KyDbAttribute::setAttributeFlags(int flags) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  if (flags < 0 || flags > 15) return Qarn::eInvalidInput;
  m_attribute.flags = flags;
  noteModified();
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbAttribute::setInvisible(bool invisible) {
  int flags = m_attribute.flags & ~AttributeData::kInvisible;
  return setAttributeFlags(invisible ? flags | AttributeData::kInvisible : flags);
}

Qarn::ErrorStatus KyDbAttribute::setConstant(bool constant) {
  int flags = m_attribute.flags & ~AttributeData::kConstant;
  return setAttributeFlags(constant ? flags | AttributeData::kConstant : flags);
}

Qarn::ErrorStatus KyDbAttribute::setLockPositionInBlock(bool lock) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  m_attribute.lockPosition = lock;
  return Qarn::eOk;
}

namespace {

// A copy of `source` attached to `target` under "TEXT" without changing what `target` shows.
Qarn::ErrorStatus attachCopy(KyDbObject& target, const KyDbField& source) {
  auto* field = new KyDbField();
  kydbCopyField(&source, field);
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

}  // namespace

KyDbMText* KyDbAttribute::getMTextAttribute() const {
  const KyDbMText* own = getMTextAttributeConst();
  if (own == nullptr) return nullptr;
  auto* copy = new KyDbMText(*own);
  if (const KyDbField* field = fieldInternal(u"TEXT")) attachCopy(*copy, *field);
  return copy;
}

const KyDbMText* KyDbAttribute::getMTextAttributeConst() const {
  return m_attribute.isMText ? m_attribute.mtext.get() : nullptr;
}

// The multi-line text's field becomes the attribute's; without one the attribute's goes.
Qarn::ErrorStatus KyDbAttribute::setMTextAttribute(const KyDbMText* mtext) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  if (mtext == nullptr) return Qarn::eInvalidInput;
  m_attribute.mtext.set(mtext);
  m_attribute.isMText = true;
  if (const KyDbField* given = mtext->fieldInternal(u"TEXT")) {
    if (Qarn::ErrorStatus status = attachCopy(*this, *given); status != Qarn::eOk) return status;
  } else if (fieldInternal(u"TEXT") != nullptr) {
    removeField(u"TEXT");
  }
  return updateMTextAttribute();
}

Qarn::ErrorStatus KyDbAttribute::updateMTextAttribute() {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  KyDbMText* mtext = m_attribute.isMText ? m_attribute.mtext.get() : nullptr;
  if (mtext == nullptr) return Qarn::eNotApplicable;
  mtext->setLocation(isDefaultAlignment() ? position() : alignmentPoint());
  mtext->setTextHeight(height());
  mtext->setRotation(rotation());
  mtext->setNormal(normal());
  mtext->setTextStyle(textStyle());
  mtext->setColor(color(), false);
  mtext->setLineWeight(lineWeight(), false);
  mtext->setVisibility(visibility(), false);
  KyDbText::setTextString(mtext->contentsConst());
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbAttribute::convertIntoMTextAttribute(bool toMText) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  if (!toMText) {
    m_attribute.isMText = false;
    m_attribute.mtext.set(nullptr);
    noteModified();
    return Qarn::eOk;
  }
  if (m_attribute.isMText) return Qarn::eOk;
  KyDbMText mtext;
  mtext.setContents(textStringConst());
  m_attribute.mtext.set(&mtext);
  m_attribute.isMText = true;
  return updateMTextAttribute();
}
