#pragma once

// Transactions of a document's database. Objects got for write through a transaction are saved
// on their first such get and restored exactly when it is aborted; objects created through an
// object it holds for write are erased again. Objects opened directly are not part of it.
// Transactions nest: committing an inner one hands its saved states to the outer one.

#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbObject.h"

class KyDbTransactionManager;

class KyDbTransaction {
 public:
  // Through the top transaction only. The object stays open until the transaction ends; the
  // caller does not close it.
  Qarn::ErrorStatus getObject(KyDbObject*& object, KyDbObjectId id, KyDb::OpenMode mode, bool openErasedObject = false);
  int numOpenedObjects() const { return static_cast<int>(m_held.size()); }
  bool isActive() const { return m_state == State::Active; }

  // Internal, for the manager and the objects.
  struct Held {
    std::unique_ptr<KyDbObject> saved;  // the state before the first write through this one
    bool created = false;               // created through an object this one holds for write
    bool forWrite = false;
  };
  enum class State { Active, Committed, Aborted };
  KyDbTransaction(KyDbTransactionManager& manager, const ky::db::HandleState& handles)
      : m_manager(manager), m_handlesAtStart(handles) {}
  const ky::db::HandleState& handlesAtStart() const { return m_handlesAtStart; }
  std::unordered_map<ky::db::ObjectSlot*, Held>& held() { return m_held; }
  void saveBeforeWrite(ky::db::ObjectSlot& slot);
  void noteCreated(ky::db::ObjectSlot& slot);
  void holdForRead(ky::db::ObjectSlot& slot);
  void setState(State state) { m_state = state; }

 private:
  KyDbTransactionManager& m_manager;
  std::unordered_map<ky::db::ObjectSlot*, Held> m_held;
  ky::db::HandleState m_handlesAtStart;
  State m_state = State::Active;
};

class KyDbTransactionManager {
 public:
  explicit KyDbTransactionManager(KyDbDatabase& database) : m_database(database) {}
  ~KyDbTransactionManager();

  // Starts a transaction inside the active ones and returns it; the manager owns it.
  KyDbTransaction* startTransaction();
  // Commits the top transaction.
  Qarn::ErrorStatus endTransaction();
  // Rolls back what was written through the top transaction and ends it.
  Qarn::ErrorStatus abortTransaction();
  int numActiveTransactions() const { return static_cast<int>(m_active.size()); }
  KyDbTransaction* topTransaction() const { return m_active.empty() ? nullptr : m_active.back(); }
  Qarn::ErrorStatus getObject(KyDbObject*& object, KyDbObjectId id, KyDb::OpenMode mode, bool openErasedObject = false);

  // Collects the entities whose graphics changed, then hands them to the database's graphics
  // listener.
  Qarn::ErrorStatus queueForGraphicsFlush();
  Qarn::ErrorStatus flushGraphics();
  int graphicsFlushCount() const { return m_flushCount; }

  KyDbDatabase& database() const { return m_database; }

 private:
  void handOver(KyDbTransaction& inner, KyDbTransaction* outer);
  void rollBack(KyDbTransaction& transaction);
  void returnHolds(KyDbTransaction& transaction);

  KyDbDatabase& m_database;
  std::vector<KyDbTransaction*> m_active;
  // Ended transactions stay allocated, inactive, so a pointer kept by a caller reports
  // eTransactionEnded instead of pointing at freed memory.
  std::deque<std::unique_ptr<KyDbTransaction>> m_all;
  std::vector<KyDbObjectId> m_queued;
  int m_flushCount = 0;
};
