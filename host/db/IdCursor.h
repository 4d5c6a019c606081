#pragma once

// A position in a list of ids that can skip erased ones: what the table and block iterators
// share.

#include <vector>

#include "host/db/KyDbObjectId.h"

namespace ky::db {

class IdCursor {
 public:
  IdCursor(std::vector<KyDbObjectId> ids, bool atBeginning, bool skipDeleted);

  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);

 protected:
  // The id at the position; null when done.
  KyDbObjectId current() const;

 private:
  void skipErased(bool forward);

  std::vector<KyDbObjectId> m_ids;
  long m_index = 0;
};

}  // namespace ky::db
