#include "host/db/KyDbAttribute.h"

using ky::db::AttributeData;

KYDB_DEFINE_MEMBERS(KyDbAttributeDefinition, KyDbText)

KyDbAttributeDefinition::KyDbAttributeDefinition() = default;

KyChar* KyDbAttributeDefinition::tag() const { return kyutNewString(m_attribute.tag); }

Qarn::ErrorStatus KyDbAttributeDefinition::setTag(const KyChar* tag) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  if (tag == nullptr || *tag == 0) return Qarn::eInvalidInput;
  m_attribute.tag = tag;
  return Qarn::eOk;
}

KyChar* KyDbAttributeDefinition::prompt() const { return kyutNewString(m_prompt); }

Qarn::ErrorStatus KyDbAttributeDefinition::setPrompt(const KyChar* prompt) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  m_prompt = prompt != nullptr ? prompt : u"";
  return Qarn::eOk;
}

bool KyDbAttributeDefinition::isInvisible() const { return (m_attribute.flags & AttributeData::kInvisible) != 0; }
bool KyDbAttributeDefinition::isConstant() const { return (m_attribute.flags & AttributeData::kConstant) != 0; }
bool KyDbAttributeDefinition::isVerifiable() const { return (m_attribute.flags & AttributeData::kVerifiable) != 0; }
bool KyDbAttributeDefinition::isPreset() const { return (m_attribute.flags & AttributeData::kPreset) != 0; }

Qarn::ErrorStatus KyDbAttributeDefinition::setAttributeFlags(int flags) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  if (flags < 0 || flags > 15) return Qarn::eInvalidInput;
  m_attribute.flags = flags;
  noteModified();
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbAttributeDefinition::setInvisible(bool invisible) {
  int flags = m_attribute.flags & ~AttributeData::kInvisible;
  return setAttributeFlags(invisible ? flags | AttributeData::kInvisible : flags);
}

Qarn::ErrorStatus KyDbAttributeDefinition::setConstant(bool constant) {
  int flags = m_attribute.flags & ~AttributeData::kConstant;
  return setAttributeFlags(constant ? flags | AttributeData::kConstant : flags);
}

KyDbMText* KyDbAttributeDefinition::getMTextAttributeDefinition() const {
  const KyDbMText* own = getMTextAttributeDefinitionConst();
  return own != nullptr ? new KyDbMText(*own) : nullptr;
}

const KyDbMText* KyDbAttributeDefinition::getMTextAttributeDefinitionConst() const {
  return m_attribute.isMText ? m_attribute.mtext.get() : nullptr;
}

Qarn::ErrorStatus KyDbAttributeDefinition::setMTextAttributeDefinition(const KyDbMText* mtext) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  m_attribute.mtext.set(mtext);
  m_attribute.isMText = mtext != nullptr;
  if (mtext != nullptr) KyDbText::setTextString(mtext->contentsConst());
  noteModified();
  return Qarn::eOk;
}
