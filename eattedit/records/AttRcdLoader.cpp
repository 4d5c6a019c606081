/*
 * Fills the list in two passes: ReadAttributes turns the reference's attributes into records, then
 * GivePrompts adds the prompts from the block definition. The second pass depends on the order of
 * the first, because records with equal tags are matched to prompts by position. A record belongs
 * to a unique_ptr until the list takes it, so one given up halfway is deleted along with its text
 * copy. The reference stays open for read during both passes.
 */
#include "eattedit/records/AttRcdLoader.h"

#include <memory>

#include "eattedit/records/AttRcd.h"
#include "eattedit/records/AttRcdFields.h"
#include "eattedit/records/AttRcdPrompts.h"
#include "host/db/KyDbAnnotativeObjectPE.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbHostApplicationServices.h"
#include "host/db/OpenObject.h"

namespace {

// A text the host allocated for its caller, copied and released.
CString TakeHostText(KyChar* pText) {
  CString text(pText);
  kyutDelString(pText);
  return text;
}

// The answer comes from a protocol extension looked up on the object; an object without one counts
// as not annotative.
bool IsAnnotative(const KyDbObject* pObject) {
  const auto* pExtension = KyDbAnnotativeObjectPE::cast(pObject->queryX(KyDbAnnotativeObjectPE::desc()));
  return pExtension != nullptr && pExtension->annotative(pObject);
}

void ReadEntityProperties(const KyDbAttribute& attribute, CAttRcd& record) {
  record.m_layer = TakeHostText(attribute.layer());
  record.m_linetype = TakeHostText(attribute.linetype());
  record.m_plotStyle = TakeHostText(attribute.plotStyleName());
  record.m_entityColor = attribute.color();
  record.m_entityLineWeight = attribute.lineWeight();
}

void ReadTextProperties(const KyDbAttribute& attribute, CAttRcd& record) {
  record.m_styleId = attribute.textStyle();
  KyDbDatabase* pDatabase = kydbHostApplicationServices()->workingDatabase();
  // An attribute without a text style takes the current one of the working database; with no such
  // database the id stays null.
  if (record.m_styleId.isNull() && pDatabase != nullptr) record.m_styleId = pDatabase->textstyle();
  record.m_height = attribute.height();
  record.m_rotation = attribute.rotation();
  record.m_oblique = attribute.oblique();
  record.m_widthFactor = attribute.widthFactor();
  record.m_horizontalMode = attribute.horizontalMode();
  record.m_verticalMode = attribute.verticalMode();
  record.m_mirroredInX = attribute.isMirroredInX() ? 1 : 0;
  record.m_mirroredInY = attribute.isMirroredInY() ? 1 : 0;
}

// False when the attribute has no multi-line text to edit.
bool ReadMText(const KyDbAttribute& attribute, CAttRcd& record) {
  // The record owns this object from here on and deletes it in its destructor, also when
  // ReadAttribute gives the record up.
  record.m_pMText = attribute.getMTextAttribute();
  if (record.m_pMText == nullptr) return false;
  record.m_isMText = 1;
  record.m_boundaryWidth = record.m_pMText->width();
  record.m_mtextAttachment = record.m_pMText->attachment();
  return true;
}

// The record of an open attribute, or null when the editor leaves the attribute out.
std::unique_ptr<CAttRcd> ReadAttribute(KyDbAttribute& attribute, const KyDbBlockReference& blockRef) {
  // Keep this in step with JudgeAttribute, which passes over the same attributes. If the two
  // differed, a block accepted for its single editable attribute could load without any record.
  if (attribute.isConstant() || attribute.visibility() == KyDb::kInvisible) return nullptr;
  auto record = std::make_unique<CAttRcd>();
  CString tag(attribute.tagConst());
  CString value(attribute.textStringConst());
  // A multi-line attribute whose text object cannot be had gets no record. This must run before
  // the m_isMText test below, because ReadMText sets that flag.
  if (attribute.isMTextAttribute() && !ReadMText(attribute, *record)) return nullptr;
  record->m_tag = tag;
  // Must be set before PrepareWorkingField, which writes m_value into an attribute that has a text
  // field; a still empty value would wipe the attribute's text.
  record->m_value = value;
  // Only single-line attributes get a working field. A false answer means that the attribute could
  // not be opened for write, and it is left out of the editor.
  if (!record->m_isMText && !PrepareWorkingField(attribute, *record)) return nullptr;
  ReadEntityProperties(attribute, *record);
  record->m_attributeId = attribute.objectId();
  ReadTextProperties(attribute, *record);
  record->m_annotative = IsAnnotative(&attribute);
  record->m_blockAnnotative = IsAnnotative(&blockRef);
  return record;
}

// Appends the records of the reference's attributes; stops at the first attribute that cannot
// be opened for another reason than being erased.
Qarn::ErrorStatus ReadAttributes(const KyDbBlockReference& blockRef, KyDbObjectIterator& iterator, CObList& records) {
  std::int32_t count = 0;
  for (iterator.start(); !iterator.done(); iterator.step()) {
    KyDbAttribute* pAttribute = nullptr;
    Qarn::ErrorStatus status = kydbOpenKyDbObject(pAttribute, iterator.objectId(), KyDb::kForRead);
    if (status == Qarn::eWasErased) continue;
    if (status != Qarn::eOk) return status;
    std::unique_ptr<CAttRcd> record = ReadAttribute(*pAttribute, blockRef);
    if (record != nullptr) {
      // The count rises only when a record is made, so indexes have no gaps and equal the position
      // in the list: a constant attribute between two editable ones leaves them 0 and 1. The list
      // holds plain pointers, so from here DeleteAttRcds must free the record.
      record->m_index = count++;
      records.AddTail(record.release());
    }
    // Reached for attributes without a record too. It also ends the write access that
    // PrepareWorkingField may have taken.
    pAttribute->close();
  }
  return Qarn::eOk;
}

}  // namespace

Qarn::ErrorStatus LoadAttRcds(const KyDbObjectId& blockRefId, const CString& blockName, CObList& records) {
  // Emptied before anything can fail, so a failed load never shows records of an earlier block.
  // Record destructors ignore the field pointers, so fields of the old records must be dealt with
  // before this call.
  DeleteAttRcds(records);
  KyDbBlockReference* pBlockRef = nullptr;
  Qarn::ErrorStatus status = kydbOpenKyDbObject(pBlockRef, blockRefId, KyDb::kForRead);
  if (status != Qarn::eOk) return status;
  std::unique_ptr<KyDbObjectIterator> attributes(pBlockRef->attributeIterator());
  status = ReadAttributes(*pBlockRef, *attributes, records);
  // Prompts are looked up only when the walk reached its end.
  if (status == Qarn::eOk) status = GivePrompts(blockName, records);
  pBlockRef->close();
  return status;
}
