#pragma once

// The database's record of one object id: the object, its handle and its open state. Slots
// never move, so ids stay valid for the database's life.

#include <atomic>
#include <memory>

#include "host/db/KyDbHandle.h"

class KyDbDatabase;
class KyDbObject;
class KyDbTransaction;

namespace ky::db {

struct ObjectSlot {
  KyDbDatabase* database = nullptr;
  KyDbHandle handle;
  std::unique_ptr<KyDbObject> object;  // null while only a reference to the handle was read

  // The innermost transaction that holds the object (heldForWrite: whether it may write it).
  KyDbTransaction* holder = nullptr;

  // Direct opens: many readers or one writer. Readers are counted atomically, so that a save may
  // open records for read on several threads while the drawing stands still; the rest share one
  // word, which only the thread that changes the drawing writes.
  std::atomic<int> readers = 0;

  // Changes the host makes on behalf of another write (a dictionary entry for a new field, the
  // attributes of a reference whose layer changes), nested as deep as the calls that make them.
  unsigned internalWrites : 29 = 0;
  bool heldForWrite : 1 = false;
  bool writer : 1 = false;
  bool graphicsModified : 1 = false;
};

}  // namespace ky::db
