#pragma once

// A part of an object that nearly every object leaves at its defaults: it is held apart, by the
// objects that change it only, so that the others spend one null pointer on it. Copies of the
// object copy it.

#include <cstring>
#include <memory>

namespace ky::db {

template <class T>
class SeldomChanged {
 public:
  SeldomChanged() = default;
  SeldomChanged(const SeldomChanged& other) : m_changed(copyOf(other)) {}
  SeldomChanged& operator=(const SeldomChanged& other) {
    if (this != &other) m_changed = copyOf(other);
    return *this;
  }
  SeldomChanged(SeldomChanged&&) noexcept = default;
  SeldomChanged& operator=(SeldomChanged&&) noexcept = default;
  ~SeldomChanged() = default;

  const T& get() const { return m_changed ? *m_changed : defaults(); }

  // Sets one member. A value the same to the bit as the one held takes no memory, so that setting
  // the defaults, as a reader does for what a file leaves out, keeps the object small.
  template <class Member>
  void set(Member T::*member, const Member& value) {
    if (std::memcmp(&(get().*member), &value, sizeof(Member)) == 0) return;
    change().*member = value;
  }

  // The part itself, to change in place a member that a bitwise compare cannot judge (a list, an
  // owned object). Asking makes it: ask only to hold something other than the defaults.
  T& change() {
    if (!m_changed) m_changed = std::make_unique<T>();
    return *m_changed;
  }

 private:
  static const T& defaults() {
    static const T values{};
    return values;
  }
  static std::unique_ptr<T> copyOf(const SeldomChanged& other) {
    return other.m_changed ? std::make_unique<T>(*other.m_changed) : nullptr;
  }

  std::unique_ptr<T> m_changed;
};

}  // namespace ky::db
