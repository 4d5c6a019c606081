#pragma once

#include "host/db/RawTags.h"
#include "host/dxf/FileNames.h"
#include "host/dxf/PlotStyleNames.h"
#include "host/dxf/RecordFields.h"
#include "host/dxf/Tag.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class KyDbEntity;

namespace ky::dxf {

// Most groups of an entity hold what the database models of it: its layer, position, height,
// value. Kept as text beside the entity they would double a drawing's memory, so a group the
// writer gives back exactly from the entity is kept derived, without its text: its handle when the
// file spelled it as the database does, its owner when that is the reference read just before,
// and every modelled group that writing the entity's groups, with derived ones in their place,
// turns back into the file's text. What is left is the same for most records of a kind, and such
// records share one list. Readers on several threads each have their own.
class DerivedGroups {
 public:
  // The entity's main groups (extension data apart) with what can be derived so, or nothing when
  // nothing can; `fields` are the record's, which the load has found already. `ownerHandle` is
  // the file's text of the handle that owns the entity, when that is the record it follows (a
  // reference's attributes).
  std::optional<db::RawTags> of(const KyDbEntity& entity, std::span<const Tag> main, const RecordFields& fields,
                                std::optional<std::string_view> ownerHandle);

 private:
  // Whether writing the record from the entity gives the file's groups back, with the groups it
  // does not spell as the file did kept as text.
  bool writesBack(const KyDbEntity& entity, std::span<const Tag> main);
  // Whether the handle or owner could be derived.
  bool deriveHandles(std::span<const Tag> main, std::optional<std::string_view> ownerHandle);
  db::RawTags sharedCopy(const db::RawTags& tags);

  RecordNames m_names;
  // Plot styles are known once the objects are read; entities that name one are read again then
  // and keep their groups.
  const std::vector<PlotStyleName> m_noPlotStyles{};
  // The lists made last, by a hash of their groups.
  std::array<db::RawTags, 64> m_recent;
  // Kept for the next record, so that a record takes no memory of its own.
  std::vector<std::int16_t> m_spellings;
  TagList m_derived;
  db::RawTags m_packing;
};

// The groups as the database keeps them.
db::RawTag rawTagOf(const Tag& tag);

}  // namespace ky::dxf
