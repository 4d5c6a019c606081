/*
 * Builds the drawing the editor tests work on and the scripted input that stands in for a user.
 * The constructor fills the database through the append and add helpers, which close what they
 * open and hand back ids, so later steps reopen objects by id. The input source installs itself as
 * the current one for its lifetime and takes its actions from the front of a queue.
 */
#include "EditorTestDrawing.h"

#include <gtest/gtest.h>

#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbBlockTableRecord.h"
#include "host/db/KyDbCurves.h"
#include "host/db/KyDbHostApplicationServices.h"
#include "host/db/OpenObject.h"

KyDbObjectId EditorTestDrawing::append(KyDbObjectId spaceId, KyDbEntity* entity) {
  KyDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(kydbOpenObject(space, spaceId, KyDb::kForWrite), Qarn::eOk);
  KyDbObjectId id;
  EXPECT_EQ(space->appendKyDbEntity(id, entity), Qarn::eOk);
  entity->close();
  space->close();
  return id;
}

// The record gets its name before it joins the table, and both are closed so that append can open
// the new block by its id.
KyDbObjectId EditorTestDrawing::addBlock(const KyChar* name) {
  KyDbBlockTable* blocks = nullptr;
  EXPECT_EQ(m_database->getSymbolTable(blocks, KyDb::kForWrite), Qarn::eOk);
  auto* definition = new KyDbBlockTableRecord;
  definition->setName(name);
  KyDbObjectId id;
  EXPECT_EQ(blocks->add(id, definition), Qarn::eOk);
  definition->close();
  blocks->close();
  return id;
}

EditorTestDrawing::EditorTestDrawing() : m_database(std::make_unique<KyDbDatabase>()) {
  kydbHostApplicationServices()->setWorkingDatabase(m_database.get());
  // The block comes first because the reference below is built from its id.
  block = addBlock(u"TITLE");
  blockLine = append(block, new KyDbLine({0, 0, 0}, {20, 0, 0}));

  line = append(m_database->modelSpaceId(), new KyDbLine({0, 0, 0}, {10, 0, 0}));
  reference = append(m_database->modelSpaceId(), new KyDbBlockReference({100, 100, 0}, block));
  nameAttribute = addAttribute(reference, u"NAME", u"Pump", {100, 110, 0});
  numberAttribute = addAttribute(reference, u"NUMBER", u"P-101", {100, 120, 0});
  hiddenAttribute = addAttribute(reference, u"HIDDEN", u"x", {130, 100, 0});
  // addAttribute has already closed the attribute and returned just its id, so hiding it means
  // opening it again.
  KyDbAttribute* hidden = nullptr;
  EXPECT_EQ(kydbOpenObject(hidden, hiddenAttribute, KyDb::kForWrite), Qarn::eOk);
  hidden->setInvisible(true);
  hidden->close();
}

// This body runs before m_database is destroyed, so the host services are not left pointing at a
// deleted database. It sets null and does not restore an earlier working database.
EditorTestDrawing::~EditorTestDrawing() { kydbHostApplicationServices()->setWorkingDatabase(nullptr); }

KyDbObjectId EditorTestDrawing::addAttribute(KyDbObjectId referenceId, const KyChar* tag, const KyChar* value,
                                             KyGePoint3d at) {
  KyDbBlockReference* owner = nullptr;
  EXPECT_EQ(kydbOpenObject(owner, referenceId, KyDb::kForWrite), Qarn::eOk);
  auto* attribute = new KyDbAttribute;
  attribute->setTag(tag);
  attribute->setTextString(value);
  attribute->setHeight(2.0);
  attribute->setPosition(at);
  attribute->setAlignmentPoint(at);
  KyDbObjectId id;
  EXPECT_EQ(owner->appendAttribute(id, attribute), Qarn::eOk);
  attribute->close();
  owner->close();
  return id;
}

std::string EditorTestDrawing::handleOf(KyDbObjectId id) { return id.handle().text(); }

// The source it replaces is put back on destruction, so nested instances must end in reverse order
// of creation.
ListedInput::ListedInput() : m_previous(ky::currentInputSource()) { ky::setCurrentInputSource(this); }

ListedInput::~ListedInput() { ky::setCurrentInputSource(m_previous); }

// The wait is recorded even when the queue is empty: with two actions and three waits, asked holds
// three entries and the third answer is nullopt.
std::optional<ky::UserAction> ListedInput::next(ky::Waiting waiting) {
  asked.push_back(waiting);
  if (m_actions.empty()) return std::nullopt;
  ky::UserAction action = m_actions.front();
  m_actions.pop_front();
  return action;
}

void ListedInput::unusable(const ky::UserAction&, ky::Waiting, std::string_view expected) {
  refused.emplace_back(expected);
}

ky::UserAction pickHandle(std::string handle) {
  ky::UserAction action = actionOf(ky::ActionKind::Pick);
  action.handle = std::move(handle);
  return action;
}

ky::UserAction pickAt(double x, double y) {
  ky::UserAction action = actionOf(ky::ActionKind::PickAt);
  action.x = x;
  action.y = y;
  return action;
}

ky::UserAction actionOf(ky::ActionKind kind) {
  ky::UserAction action;
  action.kind = kind;
  return action;
}
