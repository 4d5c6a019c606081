/*
 * Generates the shared member definitions once as a macro, so that two unrelated classes behave
 * alike without a common base. The mode getters each test one bit of m_modes. Both single-mode
 * setters work out a complete flag value and hand it to setAttributeFlags, which alone stores
 * flags, so the write check, the range check and noteModified apply to them too.
 */
#pragma once

// What attributes and their definitions share: the tag and the mode flags. Both classes keep
// them in an `m_attribute` of type ky::db::AttributeData and an `m_modes` of type
// ky::db::AttributeModes.

#include "host/db/KyDbAttribute.h"

// Expand this in one source file per class, after the class is defined: the definitions are not
// inline, so a second expansion for the same class would define its members twice. Each setter
// asks checkWritable before it looks at its argument, so an object that cannot be written reports
// that status even for a bad value. Flags must fit four bits: 15 is stored, while 16 or -1 gives
// eInvalidInput and leaves m_modes as it was.
#define KYDB_DEFINE_ATTRIBUTE_COMMON(Class)                                                     \
  KyChar* Class::tag() const { return kyutNewString(*m_attribute.tag); }                        \
                                                                                                \
  Qarn::ErrorStatus Class::setTag(const KyChar* tag) {                                          \
    if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;         \
    if (tag == nullptr || *tag == 0) return Qarn::eInvalidInput;                                \
    m_attribute.tag = ky::db::interned(std::u16string(tag));                                    \
    return Qarn::eOk;                                                                           \
  }                                                                                             \
                                                                                                \
  bool Class::isInvisible() const { return m_modes.has(ky::db::AttributeModes::kInvisible); }   \
  bool Class::isConstant() const { return m_modes.has(ky::db::AttributeModes::kConstant); }     \
  bool Class::isVerifiable() const { return m_modes.has(ky::db::AttributeModes::kVerifiable); } \
  bool Class::isPreset() const { return m_modes.has(ky::db::AttributeModes::kPreset); }         \
                                                                                                \
  Qarn::ErrorStatus Class::setAttributeFlags(int flags) {                                       \
    if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;         \
    if (flags < 0 || flags > 15) return Qarn::eInvalidInput;                                    \
    m_modes.flags = static_cast<std::uint8_t>(flags);                                           \
    noteModified();                                                                             \
    return Qarn::eOk;                                                                           \
  }                                                                                             \
                                                                                                \
  Qarn::ErrorStatus Class::setInvisible(bool invisible) {                                       \
    return setAttributeFlags(m_modes.with(ky::db::AttributeModes::kInvisible, invisible));      \
  }                                                                                             \
  Qarn::ErrorStatus Class::setConstant(bool constant) {                                         \
    return setAttributeFlags(m_modes.with(ky::db::AttributeModes::kConstant, constant));        \
  }
