#pragma once

#include "host/dxf/RecordFields.h"

namespace ky::dxf::fields {

// The field table a record is read with: its type's, or MINSERT's for an array of references.
std::string_view fieldTableOf(std::span<const Tag> record);
// Where the group of a field is in a record, and where a new one goes: the lookups behind
// writing fields.
const FieldCode* codeOf(std::span<const Tag> record, Field field, Part part);
std::optional<std::size_t> findGroup(std::span<const Tag> record, const FieldCode& code, int groupCode, Part part);
std::size_t insertionPoint(TagList& record, const FieldCode& code, Part part);

}  // namespace ky::dxf::fields
