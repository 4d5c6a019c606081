#pragma once

// The root of MFC's classes, and the object list with its POSITION cursor.

#include <cassert>
#include <cstddef>
#include <list>

#include "host/win/WinTypes.h"

class CObject {
 public:
  CObject() = default;
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
  virtual ~CObject() = default;
};

struct __POSITION;
typedef __POSITION* POSITION;

// A doubly linked list of object pointers, owning none of them. A POSITION stays valid until
// its own element is removed.
class CObList : public CObject {
 public:
  // The block size is how many nodes MFC allocates at a time; nodes here are allocated one by
  // one, so it only keeps the constructor's signature.
  explicit CObList([[maybe_unused]] INT_PTR nBlockSize = 10) {
    assert(nBlockSize > 0 && "a block holds at least one node");
  }
  ~CObList() override;

  INT_PTR GetCount() const { return static_cast<INT_PTR>(m_size); }
  INT_PTR GetSize() const { return GetCount(); }
  BOOL IsEmpty() const { return m_size == 0; }

  CObject*& GetHead();
  CObject* GetHead() const;
  CObject*& GetTail();
  CObject* GetTail() const;
  CObject* RemoveHead();
  CObject* RemoveTail();
  POSITION AddHead(CObject* element);
  POSITION AddTail(CObject* element);
  void AddTail(CObList* other);
  void RemoveAll();

  POSITION GetHeadPosition() const;
  POSITION GetTailPosition() const;
  CObject*& GetNext(POSITION& position);
  CObject* GetNext(POSITION& position) const;
  CObject*& GetPrev(POSITION& position);
  CObject* GetPrev(POSITION& position) const;
  CObject*& GetAt(POSITION position);
  CObject* GetAt(POSITION position) const;
  void SetAt(POSITION position, CObject* element);
  void RemoveAt(POSITION position);
  POSITION InsertBefore(POSITION position, CObject* element);
  POSITION InsertAfter(POSITION position, CObject* element);
  POSITION Find(CObject* element, POSITION startAfter = nullptr) const;
  POSITION FindIndex(INT_PTR index) const;

  struct Node;  // one element; a POSITION points to it

 private:
  Node* m_head = nullptr;
  Node* m_tail = nullptr;
  size_t m_size = 0;
};
