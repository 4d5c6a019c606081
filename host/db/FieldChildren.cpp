/*
 * Copies, replaces and removes the children of a field, and moves them between the two places they
 * can live. New children are gathered in m_memoryChildren, and moveChildrenIntoDatabase turns them
 * into owned database objects once the parent has a slot, recursing through addChild to the
 * grandchildren. Children that are no longer wanted are erased through InternalWrite with the
 * parent as the cause, so the parent's transaction records the erasure too.
 */
#include <algorithm>
#include <cassert>
#include <utility>

#include "host/db/Internal.h"
#include "host/db/KyDbField.h"
#include "host/db/OpenObject.h"

// A field's children: in memory they are owned by the field itself; in a database they are
// database objects the field owns, kept by id.

namespace {

// The new field has no slot, so copyFrom keeps the whole copied subtree in memory, wherever the
// source's children live.
std::unique_ptr<KyDbField> detachedCopy(const KyDbField& source) {
  auto copy = std::make_unique<KyDbField>();
  copy->copyFrom(source);
  return copy;
}

void eraseInternally(const KyDbObject& cause, KyDbObjectId id) {
  ky::db::InternalWrite write(cause, id);
  if (write.object() != nullptr) write.object()->setErasedInternal(true);
}

}  // namespace

// May be null even for an index in range, when the stored id leads to no field, so callers have to
// check the result.
const KyDbField* KyDbField::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  if (slot() == nullptr) return m_memoryChildren[index].get();
  return ky::db::peek<KyDbField>(m_field.children[index]);
}

std::vector<std::unique_ptr<KyDbField>> KyDbField::copyChildren() const {
  std::vector<std::unique_ptr<KyDbField>> copies;
  for (int i = 0; i < childCount(); ++i) {
    if (const KyDbField* original = child(i)) copies.push_back(detachedCopy(*original));
  }
  return copies;
}

void KyDbField::dropChildren() {
  for (KyDbObjectId id : m_field.children) eraseInternally(*this, id);
  m_field.children.clear();
  m_memoryChildren.clear();
}

void KyDbField::adoptChildren(std::vector<std::unique_ptr<KyDbField>> children) {
  m_memoryChildren = std::move(children);
  moveChildrenIntoDatabase();
}

Qarn::ErrorStatus KyDbField::copyFrom(const KyDbField& source) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  // Copied before anything is dropped: when the source is this field itself, dropChildren would
  // empty the very list being copied.
  std::vector<std::unique_ptr<KyDbField>> children = source.copyChildren();
  dropChildren();
  m_field = source.m_field;
  // The assignment also brought the source's child ids. Those objects belong to the source, and
  // keeping them would let a later dropChildren erase them.
  m_field.children.clear();
  adoptChildren(std::move(children));
  noteModified();
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbField::addChild(KyDbField* child, KyDbObjectId& childId) {
  // The child has to be in the database before its own children can follow, because addOwned
  // refuses an owner without one. It stays open until they have moved and is closed last.
  Qarn::ErrorStatus status = ky::db::addOwned(*this, child, childId, true);
  if (status != Qarn::eOk) return status;
  child->moveChildrenIntoDatabase();
  ky::db::closeInternally(childId);
  return Qarn::eOk;
}

void KyDbField::moveChildrenIntoDatabase() {
  if (slot() == nullptr) return;
  for (auto& child : m_memoryChildren) {
    KyDbObjectId childId;
    KyDbField* moved = child.release();
    if (addChild(moved, childId) != Qarn::eOk) {
      // A child that could not be added is still owned here, as release() took it from its
      // unique_ptr.
      delete moved;
      continue;
    }
    m_field.children.push_back(childId);
  }
  m_memoryChildren.clear();
}

bool KyDbField::isOwnChild(const KyDbField& field) const {
  if (slot() == nullptr) {
    return std::any_of(m_memoryChildren.begin(), m_memoryChildren.end(),
                       [&field](const auto& mine) { return mine.get() == &field; });
  }
  return field.slot() != nullptr &&
         std::find(m_field.children.begin(), m_field.children.end(), field.objectId()) != m_field.children.end();
}

Qarn::ErrorStatus KyDbField::checkGivenChildren(const std::vector<KyDbField*>& given) const {
  for (auto it = given.begin(); it != given.end(); ++it) {
    // The search finds the first occurrence, so an entry found earlier than its own position is a
    // duplicate: in {a, b, a} the third entry is found at the first and refused.
    if (*it == nullptr || *it == this || std::find(given.begin(), it, *it) != it) return Qarn::eInvalidInput;
    if ((*it)->slot() != nullptr && !isOwnChild(**it)) return Qarn::eAlreadyInDb;
  }
  return Qarn::eOk;
}

// Expects a list that passed checkGivenChildren; a duplicate would otherwise be taken twice.
void KyDbField::takeChildren(const std::vector<KyDbField*>& given) {
  if (slot() == nullptr) {
    std::vector<std::unique_ptr<KyDbField>> taken;
    for (KyDbField* child : given) {
      auto own = std::find_if(m_memoryChildren.begin(), m_memoryChildren.end(),
                              [child](const auto& mine) { return mine.get() == child; });
      // A present child moves over with its ownership, and another pointer becomes owned from here
      // on. Children not in the given list are deleted when the old vector is replaced.
      taken.push_back(own != m_memoryChildren.end() ? std::move(*own) : std::unique_ptr<KyDbField>(child));
    }
    m_memoryChildren = std::move(taken);
    return;
  }
  // The list is rebuilt in the given order, and what it no longer holds is erased afterwards: with
  // previous {A, B} and given {B, C}, the children become {B, C} and A is erased.
  std::vector<KyDbObjectId> previous = std::exchange(m_field.children, {});
  for (KyDbField* child : given) {
    KyDbObjectId childId = child->objectId();
    if (child->slot() == nullptr) {
      [[maybe_unused]] Qarn::ErrorStatus added = addChild(child, childId);
      assert(added == Qarn::eOk && "a field in no database can always be added to its parent's");
    }
    m_field.children.push_back(childId);
  }
  for (KyDbObjectId id : previous) {
    if (std::find(m_field.children.begin(), m_field.children.end(), id) == m_field.children.end()) {
      eraseInternally(*this, id);
    }
  }
}
