#pragma once

// Values nearly every object holds and few objects differ in (a plot style name, the names of a
// color, an attribute's tag): each distinct value is kept once, for the program's life, and objects
// hold a pointer to it, so that two equal values are one pointer.

#include <array>
#include <cstddef>
#include <mutex>
#include <set>

namespace ky::db {

template <class T>
const T* interned(const T& value) {
  // A file's readers on several threads ask for the same few values over and over: each thread
  // first looks among the last ones it was given, without taking the lock.
  constexpr std::size_t kRecent = 8;
  thread_local std::array<const T*, kRecent> recent{};
  thread_local std::size_t nextRecent = 0;
  for (const T* kept : recent) {
    if (kept != nullptr && *kept == value) return kept;
  }
  static std::mutex mutex;
  // Never freed: objects the system takes back at exit may still point into it then.
  static auto* values = new std::set<T>();
  const T* kept = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex);
    kept = &*values->insert(value).first;
  }
  recent[nextRecent++ % kRecent] = kept;
  return kept;
}

}  // namespace ky::db
