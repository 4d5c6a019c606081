#pragma once

// The body every plain setter shares: the object must be writable, the value valid; a change
// of what the object looks like is noted for the next graphics flush.

#include <utility>

#define KYDB_CHECKED_SETTER(Class, Setter, Type, member, valid, changesGraphics) \
  Qarn::ErrorStatus Class::Setter(Type value) {                                  \
    if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) {       \
      return status;                                                             \
    }                                                                            \
    if (!(valid)) return Qarn::eInvalidInput;                                    \
    member = std::move(value);                                                   \
    if (changesGraphics) noteModified();                                         \
    return Qarn::eOk;                                                            \
  }
