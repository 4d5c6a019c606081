#pragma once

// Attributes of block references and their definitions in blocks. A multi-line attribute
// carries an embedded multi-line text whose contents are the attribute's value.

#include <cstdint>
#include <memory>

#include "host/db/Interned.h"
#include "host/db/KyDbMText.h"
#include "host/db/KyDbText.h"

namespace ky::db {

// The embedded multi-line text of an attribute or attribute definition, copied with it.
class EmbeddedMText {
 public:
  EmbeddedMText() = default;
  EmbeddedMText(const EmbeddedMText& other);
  EmbeddedMText& operator=(const EmbeddedMText& other);
  ~EmbeddedMText();

  const KyDbMText* get() const { return m_mtext.get(); }
  KyDbMText* get() { return m_mtext.get(); }
  // The attribute keeps the embedded text's field in line with its own, even when read.
  KyDbMText* mutableGet() const { return m_mtext.get(); }
  void set(const KyDbMText* mtext);

 private:
  std::unique_ptr<KyDbMText> m_mtext;
};

// The mode flags and the locked position common to attributes and their definitions. The classes
// hold them first, where their two bytes fill the room a text leaves after its own small members.
struct AttributeModes {
  enum Flag { kInvisible = 1, kConstant = 2, kVerifiable = 4, kPreset = 8 };
  bool has(Flag flag) const { return (flags & flag) != 0; }
  int with(Flag flag, bool on) const { return on ? (flags | flag) : (flags & ~flag); }
  std::uint8_t flags = 0;
  bool lockPosition = false;
};

// Tag and the multi-line text common to attributes and their definitions; an attribute is
// multi-line while it holds one.
class AttributeData {
 public:
  static const std::u16string* noTag() {
    static const std::u16string* const none = interned(std::u16string());
    return none;
  }
  // The references of a block repeat its definitions' tags: each tag is held once (see Interned.h).
  const std::u16string* tag = noTag();
  EmbeddedMText mtext;
};

}  // namespace ky::db

class KyDbAttribute : public KyDbText {
 public:
  KyDbAttribute();
  KYDB_DECLARE_MEMBERS(KyDbAttribute)

  const KyChar* tagConst() const { return m_attribute.tag->c_str(); }
  KyChar* tag() const;
  Qarn::ErrorStatus setTag(const KyChar* tag);

  bool isInvisible() const;
  Qarn::ErrorStatus setInvisible(bool invisible);
  bool isConstant() const;
  Qarn::ErrorStatus setConstant(bool constant);
  bool isVerifiable() const;
  bool isPreset() const;
  // The mode flags as the file has them (1 invisible, 2 constant, 4 verify, 8 preset).
  int attributeFlags() const { return m_modes.flags; }
  Qarn::ErrorStatus setAttributeFlags(int flags);
  bool lockPositionInBlock() const { return m_modes.lockPosition; }
  Qarn::ErrorStatus setLockPositionInBlock(bool lock);

  bool isMTextAttribute() const { return m_attribute.mtext.get() != nullptr; }
  // A copy of the multi-line text, which the caller owns (null for a single-line attribute). It
  // carries a copy of the attribute's "TEXT" field.
  KyDbMText* getMTextAttribute() const;
  const KyDbMText* getMTextAttributeConst() const;
  // Makes the attribute multi-line with a copy of `mtext` (its contents become the value; its
  // "TEXT" field, if any, becomes the attribute's).
  Qarn::ErrorStatus setMTextAttribute(const KyDbMText* mtext);
  // Brings the multi-line text in line with the attribute's own geometry and properties, and
  // the value in line with the multi-line contents.
  Qarn::ErrorStatus updateMTextAttribute();
  Qarn::ErrorStatus convertIntoMTextAttribute(bool toMText = true);

 private:
  ky::db::AttributeModes m_modes;
  ky::db::AttributeData m_attribute;
};

class KyDbAttributeDefinition : public KyDbText {
 public:
  KyDbAttributeDefinition();
  KYDB_DECLARE_MEMBERS(KyDbAttributeDefinition)

  const KyChar* tagConst() const { return m_attribute.tag->c_str(); }
  KyChar* tag() const;
  Qarn::ErrorStatus setTag(const KyChar* tag);
  const KyChar* promptConst() const { return m_prompt.c_str(); }
  KyChar* prompt() const;
  Qarn::ErrorStatus setPrompt(const KyChar* prompt);

  bool isInvisible() const;
  Qarn::ErrorStatus setInvisible(bool invisible);
  bool isConstant() const;
  Qarn::ErrorStatus setConstant(bool constant);
  bool isVerifiable() const;
  bool isPreset() const;
  int attributeFlags() const { return m_modes.flags; }
  Qarn::ErrorStatus setAttributeFlags(int flags);

  bool isMTextAttributeDefinition() const { return m_attribute.mtext.get() != nullptr; }
  KyDbMText* getMTextAttributeDefinition() const;
  const KyDbMText* getMTextAttributeDefinitionConst() const;
  Qarn::ErrorStatus setMTextAttributeDefinition(const KyDbMText* mtext);

 private:
  ky::db::AttributeModes m_modes;
  ky::db::AttributeData m_attribute;
  ky::db::CompactString m_prompt;
};
