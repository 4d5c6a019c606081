#pragma once

#include "host/dxf/Tag.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace ky::dxf {

// Where the groups of one record (an entity, object or table entry, beginning with its group 0)
// lie: its subclasses, an embedded object after a 101 marker, and extension data from the first
// 1001 group on. Group codes repeat across these parts with other meanings, so every lookup
// names its part. Records of R12 files have no subclass markers; any subclass then matches.
class RecordLayout {
 public:
  explicit RecordLayout(std::span<const Tag> record);

  // The first group with this code in a part of this subclass.
  std::optional<std::size_t> find(std::string_view subclass, int code) const;
  std::optional<std::size_t> findEmbedded(int code) const;
  // Where a new group of this subclass goes: the end of its last part, or nothing when the
  // record has no such subclass.
  std::optional<std::size_t> insertionPoint(std::string_view subclass) const;

  std::size_t embeddedBegin() const { return m_embeddedBegin; }
  std::size_t xdataBegin() const { return m_xdataBegin; }
  std::size_t mainEnd() const { return m_embeddedBegin < m_xdataBegin ? m_embeddedBegin : m_xdataBegin; }

 private:
  std::span<const Tag> m_record;
  bool m_hasMarkers = false;
  std::size_t m_embeddedBegin;
  std::size_t m_xdataBegin;
};

}  // namespace ky::dxf
