#pragma once

// Values nearly every object holds and few objects differ in (a plot style name, the names of a
// color): each distinct value is kept once, for the program's life, and objects hold a pointer to
// it, so that two equal values are one pointer.

#include <mutex>
#include <set>

namespace ky::db {

template <class T>
const T* interned(const T& value) {
  static std::mutex mutex;
  // Never freed: objects the system takes back at exit may still point into it then.
  static auto* values = new std::set<T>();
  std::lock_guard<std::mutex> lock(mutex);
  return &*values->insert(value).first;
}

}  // namespace ky::db
