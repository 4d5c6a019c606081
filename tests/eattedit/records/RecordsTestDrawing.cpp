/*
 * Builds small drawings for tests and releases the record lists read from them. The building
 * methods open an object for write, change it and close it again before they return, and they pass
 * on ids rather than pointers, so the next call can open the same object. Statuses go through
 * Check, which turns a failure into a test failure. The drawing's database belongs to a document
 * that the constructor adds to the document manager and the destructor closes.
 */
#include "tests/eattedit/records/RecordsTestDrawing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "eattedit/records/AttRcd.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbBlockTableRecord.h"
#include "host/db/KyDbField.h"
#include "host/db/OpenObject.h"
#include "host/dxf/DxfDrawing.h"

namespace {

void Check(Qarn::ErrorStatus status) {
  if (status != Qarn::eOk) ADD_FAILURE() << "building the test drawing: status " << status;
}

template <class T>
T* OpenForWrite(KyDbObjectId id) {
  T* pObject = nullptr;
  Check(kydbOpenKyDbObject(pObject, id, KyDb::kForWrite));
  return pObject;
}

// The entity comes in open, fresh from new. Appending gives it its id, and it is then closed, not
// deleted, because the database keeps it.
KyDbObjectId AppendTo(KyDbObjectId blockId, KyDbEntity* pEntity) {
  auto* pBlock = OpenForWrite<KyDbBlockTableRecord>(blockId);
  KyDbObjectId id;
  Check(pBlock->appendKyDbEntity(id, pEntity));
  pEntity->close();
  pBlock->close();
  return id;
}

std::unique_ptr<KyDbDatabase> ReadFixture(const char* fixture) {
  // Without KY_SOURCE_DIR the path starts at the working directory, as in
  // ./tests/fixtures/records/title_block.dxf.
  const char* pSourceDir = std::getenv("KY_SOURCE_DIR");
  std::string path = std::string(pSourceDir != nullptr ? pSourceDir : ".") + "/tests/fixtures/records/" + fixture;
  auto drawing = ky::dxf::openDxfDrawing(path);
  if (drawing) return std::move(drawing.value());
  ADD_FAILURE() << "cannot read " << path;
  // The empty database still gives the constructor a document to hold; the failure recorded above
  // marks the test as failed.
  return std::make_unique<KyDbDatabase>();
}

}  // namespace

RecordsTestDrawing::RecordsTestDrawing(const char* fixture)
    : m_pDocument(kyDocManagerPtr()->addDocument(ReadFixture(fixture))) {}

RecordsTestDrawing::RecordsTestDrawing()
    : m_pDocument(kyDocManagerPtr()->addDocument(std::make_unique<KyDbDatabase>())) {}

RecordsTestDrawing::~RecordsTestDrawing() { kyDocManagerPtr()->closeDocument(m_pDocument); }

KyDbObjectId RecordsTestDrawing::AddBlock(const KyChar* name) {
  KyDbBlockTable* pTable = nullptr;
  Check(Database().getSymbolTable(pTable, KyDb::kForWrite));
  auto* pBlock = new KyDbBlockTableRecord();
  pBlock->setName(name);
  KyDbObjectId id;
  Check(pTable->add(id, pBlock));
  pBlock->close();
  pTable->close();
  return id;
}

KyDbObjectId RecordsTestDrawing::AddDefinition(KyDbObjectId blockId, const KyChar* tag, const KyChar* prompt,
                                               bool constant) {
  auto* pDefinition = new KyDbAttributeDefinition();
  pDefinition->setTag(tag);
  pDefinition->setPrompt(prompt);
  pDefinition->setConstant(constant);
  return AppendTo(blockId, pDefinition);
}

KyDbObjectId RecordsTestDrawing::AddReference(KyDbObjectId blockId) {
  return AppendTo(Database().modelSpaceId(), new KyDbBlockReference(KyGePoint3d{}, blockId));
}

KyDbObjectId RecordsTestDrawing::AddAttribute(KyDbObjectId referenceId, KyDbAttribute* pAttribute) {
  auto* pReference = OpenForWrite<KyDbBlockReference>(referenceId);
  KyDbObjectId id;
  Check(pReference->appendAttribute(id, pAttribute));
  pAttribute->close();
  pReference->close();
  return id;
}

KyDbObjectId RecordsTestDrawing::AddAttribute(KyDbObjectId referenceId, const KyChar* tag, const KyChar* value) {
  auto* pAttribute = new KyDbAttribute();
  pAttribute->setTag(tag);
  pAttribute->setTextString(value);
  return AddAttribute(referenceId, pAttribute);
}

KyDbObjectId RecordsTestDrawing::AttachField(KyDbObjectId objectId, const KyChar* code) {
  auto* pObject = OpenForWrite<KyDbObject>(objectId);
  auto* pField = new KyDbField(code, true);
  KyDbObjectId fieldId;
  Check(pObject->setField(u"TEXT", pField, fieldId));
  pField->close();
  pObject->close();
  return fieldId;
}

void RecordsTestDrawing::Erase(KyDbObjectId id) {
  auto* pObject = OpenForWrite<KyDbObject>(id);
  Check(pObject->erase());
  pObject->close();
}

KyDbObjectId RecordsTestDrawing::FirstModelSpaceEntity() {
  KyDbBlockTableRecord* pModelSpace = nullptr;
  Check(kydbOpenKyDbObject(pModelSpace, Database().modelSpaceId(), KyDb::kForRead));
  if (pModelSpace == nullptr) return KyDbObjectId::kNull;
  // The emptiness check must come first, as front() on an empty vector is undefined. Callers get
  // the null id for an empty model space.
  KyDbObjectId id = pModelSpace->entityIds().empty() ? KyDbObjectId::kNull : pModelSpace->entityIds().front();
  pModelSpace->close();
  return id;
}

bool IsClosed(KyDbObjectId id) {
  KyDbObject* pObject = nullptr;
  // Every status but eOk gives false, so an id that cannot be opened for another reason also
  // counts as not closed.
  if (kydbOpenKyDbObject(pObject, id, KyDb::kForWrite) != Qarn::eOk) return false;
  pObject->close();
  return true;
}

void ReleaseRecords(CObList& records) {
  POSITION position = records.GetHeadPosition();
  while (position != nullptr) {
    auto* pRecord = static_cast<CAttRcd*>(records.GetNext(position));
    // The fields have to go before DeleteAttRcds, which deletes the records that hold the only
    // pointers used here to reach them. A record without a working field is fine, since deleting
    // null does nothing.
    if (pRecord->m_pSourceField != nullptr) pRecord->m_pSourceField->close();
    delete pRecord->m_pField;
  }
  DeleteAttRcds(records);
}

// The pointers are borrowed: the list still holds the records, so the result is valid only until
// they are released.
std::vector<CAttRcd*> RecordsOf(const CObList& records) {
  std::vector<CAttRcd*> result;
  POSITION position = records.GetHeadPosition();
  while (position != nullptr) result.push_back(static_cast<CAttRcd*>(records.GetNext(position)));
  return result;
}
