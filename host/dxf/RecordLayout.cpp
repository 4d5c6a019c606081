/*
 * Finds where a record's embedded part and extended data begin, and keeps searches and insertion
 * points within those bounds. The bounds are indexes taken once at construction, so adding or
 * removing groups calls for a new layout.
 */
#include "host/dxf/RecordLayout.h"

#include "host/dxf/GroupCode.h"

namespace ky::dxf {

RecordLayout::RecordLayout(std::span<const Tag> record)
    : m_record(record), m_embeddedBegin(record.size()), m_xdataBegin(record.size()) {
  for (std::size_t i = 1; i < record.size(); ++i) {
    const Tag& tag = record[i];
    if (tag.code == 1001) {
      m_xdataBegin = i;
      break;
    }
    if (tag.code == 101 && m_embeddedBegin == record.size()) m_embeddedBegin = i;
    if (tag.code == 100 && i < m_embeddedBegin) m_hasMarkers = true;
  }
}

std::optional<std::size_t> RecordLayout::find(std::string_view subclass, int code) const {
  bool inGroup = false;
  // An empty subclass matches the groups before the first marker; without markers every subclass
  // matches.
  bool current = !m_hasMarkers || subclass.empty();
  for (std::size_t i = 1; i < mainEnd(); ++i) {
    const Tag& tag = m_record[i];
    if (tag.code == 100 && m_hasMarkers) {
      current = trimBlanks(tag.value) == subclass;
      continue;
    }
    if (tag.code == 102) {
      inGroup = tag.value.starts_with("{");
      continue;
    }
    if (tag.code == code && current && !inGroup) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> RecordLayout::findEmbedded(int code) const {
  for (std::size_t i = m_embeddedBegin + 1; i < m_xdataBegin; ++i) {
    if (m_record[i].code == code) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> RecordLayout::insertionPoint(std::string_view subclass) const {
  if (!m_hasMarkers) return mainEnd();
  std::optional<std::size_t> point;
  bool current = subclass.empty();
  for (std::size_t i = 1; i < mainEnd(); ++i) {
    if (m_record[i].code == 100) {
      // The last run of the subclass decides. With markers A at 2 and B at 6, a new group of A
      // goes to 6 and one of B to the end; an absent subclass gives nothing.
      if (current) point = i;
      current = trimBlanks(m_record[i].value) == subclass;
    }
  }
  return current ? mainEnd() : point;
}

}  // namespace ky::dxf
