/*
 * Runs the stack of nested transactions and the queue of changed graphics. Gets go to the top
 * transaction. Ending it either merges its entries into the next outer one or restores the saved
 * states and gives the holds back. Graphics changes are first collected with queueForGraphicsFlush
 * and then delivered by flushGraphics.
 */
#include "host/db/KyDbTransactionManager.h"

#include "host/db/KyDbDatabase.h"
#include "host/db/ObjectSlot.h"

KyDbTransactionManager::~KyDbTransactionManager() = default;

KyDbTransaction* KyDbTransactionManager::startTransaction() {
  // The handle state is captured now because rollBack passes it to forgetCreated if this
  // transaction is aborted.
  m_all.push_back(std::make_unique<KyDbTransaction>(*this, m_database.handleState()));
  m_active.push_back(m_all.back().get());
  return m_active.back();
}

Qarn::ErrorStatus KyDbTransactionManager::endTransaction() {
  if (m_active.empty()) return Qarn::eNoActiveTransactions;
  KyDbTransaction& top = *m_active.back();
  // Popped before the handover so that the back of m_active is the outer transaction, or nothing
  // when the outermost one commits.
  m_active.pop_back();
  handOver(top, m_active.empty() ? nullptr : m_active.back());
  m_database.noteChange(nullptr);
  top.setState(KyDbTransaction::State::Committed);
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbTransactionManager::abortTransaction() {
  if (m_active.empty()) return Qarn::eNoActiveTransactions;
  KyDbTransaction& top = *m_active.back();
  m_active.pop_back();
  // Must run before returnHolds, which clears the entries and with them the saved states.
  rollBack(top);
  returnHolds(top);
  top.setState(KyDbTransaction::State::Aborted);
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbTransactionManager::getObject(KyDbObject*& object, KyDbObjectId id, KyDb::OpenMode mode,
                                                    bool openErasedObject) {
  object = nullptr;
  if (m_active.empty()) return Qarn::eNoActiveTransactions;
  return m_active.back()->getObject(object, id, mode, openErasedObject);
}

// A committed inner transaction's saved states become the outer one's, unless the outer one
// saved the object earlier; its holds pass to the outer one.
void KyDbTransactionManager::handOver(KyDbTransaction& inner, KyDbTransaction* outer) {
  for (auto& [slot, held] : inner.held()) {
    // With no outer transaction the commit is final: the slots are released and the saved states
    // are dropped by the clear below.
    if (outer == nullptr) {
      slot->holder = nullptr;
      slot->heldForWrite = false;
      continue;
    }
    KyDbTransaction::Held& target = outer->held()[slot];
    // If the outer one saved an object at height 1 and the inner one at height 2, the outer state
    // stays, so a later outer abort returns to 1. An object the outer one created needs no saved
    // state.
    if (!target.saved && !target.created) target.saved = std::move(held.saved);
    target.created = target.created || held.created;
    // An object the outer one only read becomes held for write once the inner one has written it.
    target.forWrite = target.forWrite || held.forWrite;
    slot->holder = outer;
    slot->heldForWrite = target.forWrite;
  }
  inner.held().clear();
}

void KyDbTransactionManager::rollBack(KyDbTransaction& transaction) {
  m_database.noteChange(nullptr);
  std::vector<ky::db::ObjectSlot*> created;
  for (auto& [slot, held] : transaction.held()) {
    if (held.saved) {
      slot->object->restoreState(*held.saved);
      m_database.noteChange(slot);
    }
    if (held.created) {
      // Created objects are marked erased while their slots remain, and are gathered for
      // forgetCreated after the loop.
      slot->object->setErasedInternal(true);
      created.push_back(slot);
    }
    if (held.saved || held.created) {
      // The flag keeps a slot from being noted twice; queueForGraphicsFlush clears it so that
      // later changes are noted again.
      if (!slot->graphicsModified) {
        slot->graphicsModified = true;
        m_database.noteGraphicsModified(*slot);
      }
    }
  }
  m_database.forgetCreated(created, transaction.handlesAtStart());
}

// After an abort each object goes back to the nearest outer transaction that holds it.
void KyDbTransactionManager::returnHolds(KyDbTransaction& transaction) {
  for (auto& [slot, held] : transaction.held()) {
    slot->holder = nullptr;
    slot->heldForWrite = false;
    // Searches from the innermost remaining transaction outwards and stops at the first match.
    // This relies on the aborted one being off the stack already. Without a match the slot stays
    // unheld.
    for (auto outer = m_active.rbegin(); outer != m_active.rend(); ++outer) {
      auto found = (*outer)->held().find(slot);
      if (found == (*outer)->held().end()) continue;
      slot->holder = *outer;
      slot->heldForWrite = found->second.forWrite;
      break;
    }
  }
  transaction.held().clear();
}

Qarn::ErrorStatus KyDbTransactionManager::queueForGraphicsFlush() {
  for (ky::db::ObjectSlot* slot : m_database.takeGraphicsModified()) {
    slot->graphicsModified = false;
    // Entries add up over repeated calls until flushGraphics empties the queue.
    m_queued.push_back(KyDbObjectId(slot));
  }
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbTransactionManager::flushGraphics() {
  // Without a listener the queue is still emptied and the flush counted.
  if (ky::db::GraphicsListener* listener = m_database.graphicsListener()) listener->graphicsFlushed(m_queued);
  m_queued.clear();
  ++m_flushCount;
  return Qarn::eOk;
}
