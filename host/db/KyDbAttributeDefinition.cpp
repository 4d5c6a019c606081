/*
 * Handles the prompt and the embedded multi-line text of an attribute definition. Each setter
 * returns the status of checkWritable() before touching a member, and reading the multi-line text
 * hands out either a copy or the definition's own object.
 */
#include "host/db/KyDbAttribute.h"

#include "host/db/AttributeCommon.h"

KYDB_DEFINE_MEMBERS(KyDbAttributeDefinition, KyDbText)
KYDB_DEFINE_ATTRIBUTE_COMMON(KyDbAttributeDefinition)

KyDbAttributeDefinition::KyDbAttributeDefinition() = default;

KyChar* KyDbAttributeDefinition::prompt() const { return kyutNewString(m_prompt.view()); }

Qarn::ErrorStatus KyDbAttributeDefinition::setPrompt(const KyChar* prompt) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  m_prompt = ky::db::CompactString(prompt != nullptr ? prompt : u"");
  return Qarn::eOk;
}

// The caller owns the copy; editing it does not alter the definition.
KyDbMText* KyDbAttributeDefinition::getMTextAttributeDefinition() const {
  const KyDbMText* own = getMTextAttributeDefinitionConst();
  return own != nullptr ? new KyDbMText(*own) : nullptr;
}

const KyDbMText* KyDbAttributeDefinition::getMTextAttributeDefinitionConst() const { return m_attribute.mtext.get(); }

Qarn::ErrorStatus KyDbAttributeDefinition::setMTextAttributeDefinition(const KyDbMText* mtext) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  m_attribute.mtext.set(mtext);
  // With a null `mtext` the text string stays as it was; otherwise it follows the new contents.
  if (mtext != nullptr) KyDbText::setTextString(mtext->contentsConst());
  noteModified();
  return Qarn::eOk;
}
