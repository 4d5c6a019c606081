/*
 * Builds in memory the drawing that the module's tests pick from: layers, block definitions, and
 * references whose attributes differ in mode and in the locking of their layer. Each step needs
 * ids from the one before, so layers and definitions come first, then references, then their
 * attributes. The helpers close whatever they open or append and hand on only ids, which leaves
 * the tests free to open any object. PickHandle and Answer turn such ids into the scripted actions
 * of a user.
 */
#include "tests/eattedit/module/ModuleTestDrawing.h"

#include <gtest/gtest.h>

#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbBlockTableRecord.h"
#include "host/db/KyDbCurves.h"
#include "host/db/KyDbHostApplicationServices.h"
#include "host/db/KyDbSymbolTables.h"
#include "host/db/OpenObject.h"

namespace {

// Closes the entity as well as the space, so a caller must go on with the returned id and not with
// its pointer.
KyDbObjectId AppendToModelSpace(KyDbDatabase& database, KyDbEntity* pEntity) {
  KyDbBlockTableRecord* pSpace = nullptr;
  EXPECT_EQ(kydbOpenObject(pSpace, database.modelSpaceId(), KyDb::kForWrite), Qarn::eOk);
  KyDbObjectId id;
  EXPECT_EQ(pSpace->appendKyDbEntity(id, pEntity), Qarn::eOk);
  pEntity->close();
  pSpace->close();
  return id;
}

// The template argument chooses the symbol table. The record gets its name before it is added, and
// it is closed here, so only the id is of use afterwards.
template <class Table>
KyDbObjectId AddRecord(KyDbDatabase& database, KyDbSymbolTableRecord* pRecord, const KyChar* name) {
  Table* pTable = nullptr;
  EXPECT_EQ(database.getSymbolTable(pTable, KyDb::kForWrite), Qarn::eOk);
  pRecord->setName(name);
  KyDbObjectId id;
  EXPECT_EQ(pTable->add(id, pRecord), Qarn::eOk);
  pRecord->close();
  pTable->close();
  return id;
}

}  // namespace

ModuleTestDrawing::ModuleTestDrawing() : m_pDatabase(std::make_unique<KyDbDatabase>()) {
  // The host services are given a plain pointer while this object owns the database, so the
  // destructor has to withdraw it.
  kydbHostApplicationServices()->setWorkingDatabase(m_pDatabase.get());
  m_partsLayer = AddLayer(u"PARTS", false);
  m_lockedLayer = AddLayer(u"LOCKED", true);
  KyDbObjectId titleBlock = AddBlock(u"TITLE");
  KyDbObjectId plateBlock = AddBlock(u"PLATE");
  KyDbObjectId doorBlock = AddBlock(u"DOOR");
  KyDbObjectId anonymousDoor = AddBlock(u"*U1");
  KyDbBlockTableRecord* pRecord = nullptr;
  EXPECT_EQ(kydbOpenObject(pRecord, doorBlock, KyDb::kForWrite), Qarn::eOk);
  // DOOR and *U1 form a dynamic block: the anonymous definition points back to DOOR, and m_door
  // refers to the anonymous one.
  pRecord->setIsDynamicDefinition(true);
  pRecord->close();
  EXPECT_EQ(kydbOpenObject(pRecord, anonymousDoor, KyDb::kForWrite), Qarn::eOk);
  pRecord->setDynamicDefinitionId(doorBlock);
  pRecord->close();

  // The one object in the drawing that is no block reference, for picks that must be refused.
  m_line = AppendToModelSpace(*m_pDatabase, new KyDbLine({0, 0, 0}, {10, 0, 0}));
  m_title = AddReference(titleBlock, {100, 100, 0}, m_partsLayer);
  // This id is kept because tests make the opening of this attribute fail.
  m_titleName = AddAttribute(m_title, u"NAME", Mode::Editable, m_partsLayer);
  AddAttribute(m_title, u"NUMBER", Mode::Editable, m_partsLayer);
  // No attribute of this reference is editable: one is constant, the other invisible.
  m_plate = AddReference(plateBlock, {200, 100, 0}, m_partsLayer);
  AddAttribute(m_plate, u"MAKER", Mode::Constant, m_partsLayer);
  AddAttribute(m_plate, u"SERIAL", Mode::Invisible, m_partsLayer);
  // The next two references separate the two places where a lock can lie. Here the reference is on
  // the locked layer and its attribute is not; with m_lockedAtt it is the other way round.
  m_lockedRef = AddReference(titleBlock, {300, 100, 0}, m_lockedLayer);
  AddAttribute(m_lockedRef, u"NAME", Mode::Editable, m_partsLayer);
  m_lockedAtt = AddReference(titleBlock, {400, 100, 0}, m_partsLayer);
  AddAttribute(m_lockedAtt, u"NAME", Mode::Editable, m_lockedLayer);
  // Only the invisible and the constant attribute lie on the locked layer, while the editable one
  // does not.
  m_hiddenLocked = AddReference(titleBlock, {500, 100, 0}, m_partsLayer);
  AddAttribute(m_hiddenLocked, u"NAME", Mode::Editable, m_partsLayer);
  AddAttribute(m_hiddenLocked, u"SERIAL", Mode::Invisible, m_lockedLayer);
  AddAttribute(m_hiddenLocked, u"MAKER", Mode::Constant, m_lockedLayer);
  m_door = AddReference(anonymousDoor, {600, 100, 0}, m_partsLayer);
  AddAttribute(m_door, u"WIDTH", Mode::Editable, m_partsLayer);
}

// The body runs before the members are destroyed, so the host lets go of the database while it
// still exists.
ModuleTestDrawing::~ModuleTestDrawing() { kydbHostApplicationServices()->setWorkingDatabase(nullptr); }

std::string ModuleTestDrawing::HandleOf(KyDbObjectId id) { return id.handle().text(); }

KyDbObjectId ModuleTestDrawing::AddLayer(const KyChar* name, bool locked) {
  auto* pLayer = new KyDbLayerTableRecord;
  pLayer->setIsLocked(locked);
  return AddRecord<KyDbLayerTable>(*m_pDatabase, pLayer, name);
}

KyDbObjectId ModuleTestDrawing::AddBlock(const KyChar* name) {
  return AddRecord<KyDbBlockTable>(*m_pDatabase, new KyDbBlockTableRecord, name);
}

KyDbObjectId ModuleTestDrawing::AddReference(KyDbObjectId blockId, KyGePoint3d at, KyDbObjectId layerId) {
  auto* pReference = new KyDbBlockReference(at, blockId);
  KyDbObjectId id = AppendToModelSpace(*m_pDatabase, pReference);
  KyDbBlockReference* pOpened = nullptr;
  // AppendToModelSpace has closed the reference, so it is opened again to set its layer.
  EXPECT_EQ(kydbOpenObject(pOpened, id, KyDb::kForWrite), Qarn::eOk);
  EXPECT_EQ(pOpened->setLayer(layerId), Qarn::eOk);
  pOpened->close();
  return id;
}

KyDbObjectId ModuleTestDrawing::AddAttribute(KyDbObjectId referenceId, const KyChar* tag, Mode mode,
                                             KyDbObjectId layerId) {
  KyDbBlockReference* pOwner = nullptr;
  EXPECT_EQ(kydbOpenObject(pOwner, referenceId, KyDb::kForWrite), Qarn::eOk);
  KyGePoint3d at = pOwner->position();
  // Attributes are stacked upwards from the insertion point by how many exist already. For m_title
  // at y 100 the first lands at 110 and the second at 120.
  at.y += 10.0 * (1 + pOwner->attributeIds().size());
  auto* pAttribute = new KyDbAttribute;
  pAttribute->setTag(tag);
  pAttribute->setTextString(u"value");
  pAttribute->setHeight(2.0);
  pAttribute->setPosition(at);
  pAttribute->setAlignmentPoint(at);
  pAttribute->setConstant(mode == Mode::Constant);
  // Invisible is set as the entity's visibility, whereas constant is a property of the attribute
  // itself.
  if (mode == Mode::Invisible) pAttribute->setVisibility(KyDb::kInvisible);
  KyDbObjectId id;
  EXPECT_EQ(pOwner->appendAttribute(id, pAttribute), Qarn::eOk);
  EXPECT_EQ(pAttribute->setLayer(layerId), Qarn::eOk);
  pAttribute->close();
  pOwner->close();
  return id;
}

ky::UserAction PickHandle(KyDbObjectId id) { return pickHandle(ModuleTestDrawing::HandleOf(id)); }

// Actions are added in the order given, and the same input is returned.
ListedInput& Answer(ListedInput& input, const std::vector<ky::UserAction>& actions) {
  for (const ky::UserAction& action : actions) input.add(action);
  return input;
}
