/*
 * Implements the list as doubly linked nodes, with a POSITION being a node pointer cast to an
 * opaque type. New nodes are linked in either AddTail or InsertBefore, to which the other
 * insertions delegate, and single removals go through RemoveAt, so the links, both end pointers
 * and the count change together in few places. Freeing a node never touches its element.
 */
#include "host/win/CObject.h"

#include <cassert>

// The head has a null prev and the tail a null next.
struct CObList::Node {
  Node* prev;
  Node* next;
  CObject* element;
};

namespace {

CObList::Node* node(POSITION position) { return reinterpret_cast<CObList::Node*>(position); }
POSITION position(CObList::Node* n) { return reinterpret_cast<POSITION>(n); }

// The element at the position; the position moves on to the next or the previous one.
CObList::Node* step(POSITION& p, bool forward) {
  CObList::Node* n = node(p);
  // The position leaves n before the caller gets the element, so a loop that saved the old
  // position may remove that node and carry on. Moving past either end gives null; a null position
  // must not be passed in, as n is dereferenced.
  p = position(forward ? n->next : n->prev);
  return n;
}

}  // namespace

CObList::~CObList() { RemoveAll(); }

// The reference points into the node, so assigning through it replaces the stored pointer.
CObject*& CObList::GetHead() {
  assert(m_head && "GetHead on an empty list");
  return m_head->element;
}
CObject* CObList::GetHead() const {
  assert(m_head && "GetHead on an empty list");
  return m_head->element;
}
CObject*& CObList::GetTail() {
  assert(m_tail && "GetTail on an empty list");
  return m_tail->element;
}
CObject* CObList::GetTail() const {
  assert(m_tail && "GetTail on an empty list");
  return m_tail->element;
}

CObject* CObList::RemoveHead() {
  // Read first, because RemoveAt frees the node.
  CObject* element = GetHead();
  RemoveAt(position(m_head));
  return element;
}

CObject* CObList::RemoveTail() {
  CObject* element = GetTail();
  RemoveAt(position(m_tail));
  return element;
}

POSITION CObList::AddHead(CObject* element) {
  // The mutual calls with InsertBefore end at once: it calls back only for a null position, and
  // here the head is not null.
  return m_head ? InsertBefore(position(m_head), element) : AddTail(element);
}

POSITION CObList::AddTail(CObject* element) {
  // The new node follows the old tail, or becomes the head as well if the list was empty.
  Node* n = new Node{m_tail, nullptr, element};
  (m_tail ? m_tail->next : m_head) = n;
  m_tail = n;
  ++m_size;
  return position(n);
}

void CObList::AddTail(CObList* other) {
  // Copies pointers only, so both lists then refer to the same objects.
  for (POSITION p = other->GetHeadPosition(); p;) AddTail(other->GetNext(p));
}

void CObList::RemoveAll() {
  while (m_head) {
    // Saved before the delete makes m_head unreadable.
    Node* next = m_head->next;
    delete m_head;
    m_head = next;
  }
  m_tail = nullptr;
  m_size = 0;
}

POSITION CObList::GetHeadPosition() const { return position(m_head); }
POSITION CObList::GetTailPosition() const { return position(m_tail); }

CObject*& CObList::GetNext(POSITION& p) { return step(p, true)->element; }
CObject* CObList::GetNext(POSITION& p) const { return step(p, true)->element; }
CObject*& CObList::GetPrev(POSITION& p) { return step(p, false)->element; }
CObject* CObList::GetPrev(POSITION& p) const { return step(p, false)->element; }

CObject*& CObList::GetAt(POSITION p) { return node(p)->element; }
CObject* CObList::GetAt(POSITION p) const { return node(p)->element; }
void CObList::SetAt(POSITION p, CObject* element) { node(p)->element = element; }

void CObList::RemoveAt(POSITION p) {
  // Each neighbour is linked past n, with m_head or m_tail standing in where there is none.
  // Removing B from A, B, C joins A to C; removing a sole node leaves both ends null.
  Node* n = node(p);
  assert(n && "RemoveAt without a position");
  (n->prev ? n->prev->next : m_head) = n->next;
  (n->next ? n->next->prev : m_tail) = n->prev;
  delete n;
  --m_size;
}

POSITION CObList::InsertBefore(POSITION p, CObject* element) {
  Node* at = node(p);
  if (!at) return AddHead(element);
  Node* n = new Node{at->prev, at, element};
  (at->prev ? at->prev->next : m_head) = n;
  at->prev = n;
  ++m_size;
  return position(n);
}

POSITION CObList::InsertAfter(POSITION p, CObject* element) {
  Node* at = node(p);
  // The tail has no following node to insert before, and a null position also appends.
  if (!at || at == m_tail) return AddTail(element);
  return InsertBefore(position(at->next), element);
}

POSITION CObList::Find(CObject* element, POSITION startAfter) const {
  // The search starts after the given position, so passing the last result finds the next
  // duplicate. Elements match by address.
  Node* n = startAfter ? node(startAfter)->next : m_head;
  for (; n; n = n->next)
    if (n->element == element) return position(n);
  return nullptr;
}

POSITION CObList::FindIndex(INT_PTR index) const {
  // An index equal to the count is already out of range.
  if (index < 0 || index >= GetCount()) return nullptr;
  Node* n = m_head;
  while (index-- > 0) n = n->next;
  return position(n);
}
