/*
 * Moves an index over a fixed list of ids in either direction, passing erased ones on request; an
 * index outside the list means done.
 */
#include "host/db/IdCursor.h"

namespace ky::db {

IdCursor::IdCursor(std::vector<KyDbObjectId> ids, bool atBeginning, bool skipDeleted) : m_ids(std::move(ids)) {
  start(atBeginning, skipDeleted);
}

void IdCursor::start(bool atBeginning, bool skipDeleted) {
  // Signed, so that starting at the end of an empty list gives -1, which is done.
  m_index = atBeginning ? 0 : static_cast<long>(m_ids.size()) - 1;
  if (skipDeleted) skipErased(atBeginning);
}

bool IdCursor::done() const { return m_index < 0 || m_index >= static_cast<long>(m_ids.size()); }

void IdCursor::step(bool forward, bool skipDeleted) {
  m_index += forward ? 1 : -1;
  if (skipDeleted) skipErased(forward);
}

// Goes on in the direction of travel: from A in {A, erased B, C}, a forward step lands on C.
void IdCursor::skipErased(bool forward) {
  while (!done() && m_ids[m_index].isErased()) m_index += forward ? 1 : -1;
}

KyDbObjectId IdCursor::current() const { return done() ? KyDbObjectId::kNull : m_ids[m_index]; }

}  // namespace ky::db
