/*
 * Chains result buffers in the order they are added. Every adder gets a fresh buffer from add and
 * fills the value field that suits its kind; the list owns the chain until release hands it over.
 */
#include "host/ed/ResbufList.h"

#include "host/ed/kyedEntityName.h"

namespace ky::ed {

resbuf* ResbufList::add(int code) {
  // The first buffer becomes the head, each later one the old tail's successor.
  resbuf* rb = kyutNewRb(code);
  (m_tail == nullptr ? m_head : m_tail->rbnext) = rb;
  m_tail = rb;
  return rb;
}

void ResbufList::addText(int code, std::u16string_view text) { add(code)->resval.rstring = newRbString(text); }

void ResbufList::addPoint(int code, const KyGePoint3d& point) {
  resbuf* rb = add(code);
  rb->resval.rpoint[0] = point.x;
  rb->resval.rpoint[1] = point.y;
  rb->resval.rpoint[2] = point.z;
}

void ResbufList::addVector(int code, const KyGeVector3d& vector) { addPoint(code, {vector.x, vector.y, vector.z}); }

void ResbufList::addReal(int code, double value) { add(code)->resval.rreal = value; }

// Narrowed to 16 bits, so values must lie between -32768 and 32767: 70000 would be stored as 4464.
void ResbufList::addShort(int code, int value) { add(code)->resval.rint = static_cast<short>(value); }

void ResbufList::addLong(int code, long value) { add(code)->resval.rlong = static_cast<std::int32_t>(value); }

void ResbufList::addName(int code, KyDbObjectId id) { kydbGetAdsName(add(code)->resval.rlname, id); }

resbuf* ResbufList::release() {
  resbuf* head = m_head;
  // Cleared so that the destructor does not free the caller's buffers; a later add starts a new
  // list.
  m_head = m_tail = nullptr;
  return head;
}

const resbuf* findGroup(const resbuf* list, int code) {
  for (const resbuf* rb = list; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == code) return rb;
  }
  return nullptr;
}

}  // namespace ky::ed
