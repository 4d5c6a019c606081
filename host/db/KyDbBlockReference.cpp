#include "host/db/KyDbBlockReference.h"

#include <cmath>

#include "host/db/Internal.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/OpenObject.h"

KYDB_DEFINE_MEMBERS(KyDbBlockReference, KyDbEntity)
KYDB_DEFINE_MEMBERS(KyDbMInsertBlock, KyDbBlockReference)

void KyDbObjectIterator::start(bool atEnd) { m_index = atEnd && !m_ids.empty() ? m_ids.size() - 1 : 0; }

void KyDbObjectIterator::step(bool backwards, bool skipErased) {
  do {
    m_index = backwards ? (m_index == 0 ? m_ids.size() : m_index - 1) : m_index + 1;
  } while (skipErased && !done() && m_ids[m_index].isErased());
}

KyDbEntity* KyDbObjectIterator::entity() const {
  KyDbEntity* opened = nullptr;
  kydbOpenKyDbEntity(opened, objectId(), KyDb::kForRead);
  return opened;
}

KyDbBlockReference::KyDbBlockReference() = default;

KyDbBlockReference::KyDbBlockReference(const KyGePoint3d& position, KyDbObjectId blockTableRecord) {
  m_reference.position = position;
  m_reference.block = blockTableRecord;
}

#define KYDB_REFERENCE_SETTER(Setter, Type, member, valid)                   \
  Qarn::ErrorStatus KyDbBlockReference::Setter(Type value) {                 \
    if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) {   \
      return status;                                                         \
    }                                                                        \
    if (!(valid)) return Qarn::eInvalidInput;                                \
    m_reference.member = value;                                              \
    noteModified();                                                          \
    return Qarn::eOk;                                                        \
  }

KYDB_REFERENCE_SETTER(setBlockTableRecord, KyDbObjectId, block, true)
KYDB_REFERENCE_SETTER(setPosition, const KyGePoint3d&, position, true)
KYDB_REFERENCE_SETTER(setScaleFactors, const KyGeScale3d&, scale, value.sx != 0.0 && value.sy != 0.0 && value.sz != 0.0)
KYDB_REFERENCE_SETTER(setRotation, double, rotation, std::isfinite(value))
KYDB_REFERENCE_SETTER(setNormal, const KyGeVector3d&, normal, true)
KYDB_REFERENCE_SETTER(setSequenceEndTags, ky::db::RawTags, sequenceEnd, true)

#undef KYDB_REFERENCE_SETTER

KyDbObjectIterator* KyDbBlockReference::attributeIterator() const {
  return new KyDbObjectIterator(m_reference.attributes);
}

Qarn::ErrorStatus KyDbBlockReference::appendAttribute(KyDbAttribute* attribute) {
  KyDbObjectId ignored;
  return appendAttribute(ignored, attribute);
}

Qarn::ErrorStatus KyDbBlockReference::appendAttribute(KyDbObjectId& attributeId, KyDbAttribute* attribute) {
  attributeId = KyDbObjectId::kNull;
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  if (slot() == nullptr) return Qarn::eNotInDatabase;
  if (attribute == nullptr) return Qarn::eInvalidInput;
  Qarn::ErrorStatus status = ky::db::addOwned(*this, attribute, attributeId, true);
  if (status != Qarn::eOk) return status;
  attribute->applyDatabaseDefaults(*database());
  m_reference.attributes.push_back(attributeId);
  noteModified();
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbMInsertBlock::setArray(int columns, int rows, double columnSpacing, double rowSpacing) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  if (columns < 1 || rows < 1 || !std::isfinite(columnSpacing) || !std::isfinite(rowSpacing)) {
    return Qarn::eInvalidInput;
  }
  m_array = {columns, rows, columnSpacing, rowSpacing};
  noteModified();
  return Qarn::eOk;
}
