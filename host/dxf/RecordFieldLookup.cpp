#include "host/dxf/RecordFieldLookup.h"

#include "host/dxf/GroupCode.h"
#include "host/dxf/RecordLayout.h"

namespace ky::dxf::fields {

// Arrays of block references are INSERT records with their own subclass.
std::string_view fieldTableOf(std::span<const Tag> record) {
  std::string_view type = recordType(record);
  if (type != "INSERT") return type;
  for (const Tag& tag : record) {
    if (tag.code == 100 && trimBlanks(tag.value) == "AcDbMInsertBlock") return "MINSERT";
  }
  return type;
}

const FieldCode* codeOf(std::span<const Tag> record, Field field, Part part) {
  switch (part) {
    case Part::Main:
      return fieldCode(fieldTableOf(record), field);
    case Part::Embedded:
      return embeddedFieldCode(field);
  }
  return nullptr;
}

std::optional<std::size_t> findGroup(std::span<const Tag> record, const FieldCode& code, int groupCode, Part part) {
  RecordLayout layout(record);
  switch (part) {
    case Part::Main:
      return layout.find(code.subclass, groupCode);
    case Part::Embedded:
      return layout.findEmbedded(groupCode);
  }
  return std::nullopt;
}

namespace {

// A damaged record may leave a 102 group open ("{ACAD_XDICTIONARY" without its "}"): a group
// put where it is still open would be read as part of it, and written again on every save. The
// group is closed there first.
std::size_t outsideGroups(TagList& record, std::size_t point) {
  bool inGroup = false;
  for (std::size_t i = 1; i < point; ++i) {
    if (record[i].code == 102) inGroup = record[i].value.starts_with("{");
  }
  if (!inGroup) return point;
  record.insert(record.begin() + static_cast<std::ptrdiff_t>(point), Tag{102, "}"});
  return point + 1;
}

}  // namespace

std::size_t insertionPoint(TagList& record, const FieldCode& code, Part part) {
  RecordLayout layout(record);
  if (part == Part::Embedded) return layout.xdataBegin();
  if (std::optional<std::size_t> point = layout.insertionPoint(code.subclass)) return outsideGroups(record, *point);
  std::size_t end = outsideGroups(record, layout.mainEnd());
  record.insert(record.begin() + static_cast<std::ptrdiff_t>(end), Tag{100, std::string(code.subclass)});
  return end + 1;
}

}  // namespace ky::dxf::fields
