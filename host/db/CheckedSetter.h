#pragma once

// A plain setter: the value goes into its member through KyDbObject::checkedChange.

#include <utility>

#define KYDB_CHECKED_SETTER(Class, Setter, Type, member, valid, changesGraphics)          \
  Qarn::ErrorStatus Class::Setter(Type value) {                                           \
    return checkedChange((valid), (changesGraphics), [&] { member = std::move(value); }); \
  }
