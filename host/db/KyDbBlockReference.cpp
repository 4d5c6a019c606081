/*
 * Keeps a block reference's placement and its ordered list of attribute ids, and walks such lists.
 * The shorter appendAttribute() overloads lead to the one that takes a handle, which registers the
 * attribute in the database before listing its id. An iterator works on a copy of the list, so
 * attributes appended later do not show up in it.
 */
#include "host/db/KyDbBlockReference.h"

#include <cmath>

#include "host/db/CheckedSetter.h"
#include "host/db/Internal.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/OpenObject.h"

KYDB_DEFINE_MEMBERS(KyDbBlockReference, KyDbEntity)
KYDB_DEFINE_MEMBERS(KyDbMInsertBlock, KyDbBlockReference)

void KyDbObjectIterator::start(bool atEnd) { m_index = atEnd && !m_ids.empty() ? m_ids.size() - 1 : 0; }

// Moves at least once, then on past erased entries if asked. Stepping back from index 0 jumps to
// size(), the value done() tests for, because the unsigned index cannot go below zero: with 3 ids,
// steps back from 2 give 1, 0, then 3.
void KyDbObjectIterator::step(bool backwards, bool skipErased) {
  do {
    m_index = backwards ? (m_index == 0 ? m_ids.size() : m_index - 1) : m_index + 1;
  } while (skipErased && !done() && m_ids[m_index].isErased());
}

KyDbEntity* KyDbObjectIterator::entity() const {
  KyDbEntity* opened = nullptr;
  // The status of the open is dropped, so the returned pointer is all the caller learns.
  kydbOpenKyDbEntity(opened, objectId(), KyDb::kForRead);
  return opened;
}

KyDbBlockReference::KyDbBlockReference() = default;

KyDbBlockReference::KyDbBlockReference(const KyGePoint3d& position, KyDbObjectId blockTableRecord) {
  m_reference.position = position;
  m_reference.block = blockTableRecord;
}

KYDB_CHECKED_SETTER(KyDbBlockReference, setBlockTableRecord, KyDbObjectId, m_reference.block, true, true)
KYDB_CHECKED_SETTER(KyDbBlockReference, setPosition, const KyGePoint3d&, m_reference.position, true, true)
KYDB_CHECKED_SETTER(KyDbBlockReference, setRotation, double, m_reference.rotation, std::isfinite(value), true)
KYDB_CHECKED_SETTER(KyDbBlockReference, setSequenceEndTags, ky::db::RawTags, m_reference.sequenceEnd, true, true)

Qarn::ErrorStatus KyDbBlockReference::setScaleFactors(const KyGeScale3d& scale) {
  // One zero factor is enough to fail the condition; negative factors such as (-1, 1, 1) meet it.
  return checkedChange(scale.sx != 0.0 && scale.sy != 0.0 && scale.sz != 0.0, true,
                       [&] { m_reference.shape.set(&Shape::scale, scale); });
}

Qarn::ErrorStatus KyDbBlockReference::setNormal(const KyGeVector3d& normal) {
  return checkedChange(true, true, [&] { m_reference.shape.set(&Shape::normal, normal); });
}

KyDbObjectIterator* KyDbBlockReference::attributeIterator() const {
  return new KyDbObjectIterator(m_reference.attributes);
}

Qarn::ErrorStatus KyDbBlockReference::appendAttribute(KyDbAttribute* attribute) {
  KyDbObjectId ignored;
  return appendAttribute(ignored, attribute);
}

Qarn::ErrorStatus KyDbBlockReference::appendAttribute(KyDbObjectId& attributeId, KyDbAttribute* attribute) {
  return appendAttribute(attributeId, attribute, KyDbHandle());
}

Qarn::ErrorStatus KyDbBlockReference::appendAttribute(KyDbObjectId& attributeId, KyDbAttribute* attribute,
                                                      KyDbHandle handle) {
  attributeId = KyDbObjectId::kNull;
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  if (slot() == nullptr) return Qarn::eNotInDatabase;
  if (attribute == nullptr) return Qarn::eInvalidInput;
  Qarn::ErrorStatus status = ky::db::addOwned(*this, attribute, attributeId, true, handle);
  if (status != Qarn::eOk) return status;
  attribute->applyDatabaseDefaults(*database());
  // Listed only after addOwned() succeeded, so a handle already taken leaves the attribute order
  // unchanged.
  m_reference.attributes.push_back(attributeId);
  noteModified();
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbMInsertBlock::setArray(int columns, int rows, double columnSpacing, double rowSpacing) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  // All four values are checked before one is stored, so a refused call keeps the old array whole.
  // Spacings may be zero or negative.
  if (columns < 1 || rows < 1 || !std::isfinite(columnSpacing) || !std::isfinite(rowSpacing)) {
    return Qarn::eInvalidInput;
  }
  m_array = {columns, rows, columnSpacing, rowSpacing};
  noteModified();
  return Qarn::eOk;
}
