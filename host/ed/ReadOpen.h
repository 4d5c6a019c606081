#pragma once

// An object the editor services open for read for their own work, closed when it goes out of
// scope. Such opens are host work: they never use up a fault planned for a module's call.

#include "host/db/FaultInjection.h"
#include "host/db/OpenObject.h"

namespace ky::ed {

template <class T>
class ReadOpen {
 public:
  explicit ReadOpen(KyDbObjectId id) {
    ky::db::HostWorkScope hostWork;
    if (kydbOpenObject(m_object, id, KyDb::kForRead) != Qarn::eOk) m_object = nullptr;
  }
  ~ReadOpen() {
    if (m_object == nullptr) return;
    ky::db::HostWorkScope hostWork;
    m_object->close();
  }
  ReadOpen(const ReadOpen&) = delete;
  ReadOpen& operator=(const ReadOpen&) = delete;

  explicit operator bool() const { return m_object != nullptr; }
  T* operator->() const { return m_object; }
  T& operator*() const { return *m_object; }
  T* get() const { return m_object; }

 private:
  T* m_object = nullptr;
};

}  // namespace ky::ed
