/*
 * Tells at which group code and under which subclass an entity type keeps a field. The tables are
 * constants joined at compile time from shared parts; a lookup matches the type name exactly and
 * falls back to the common entity fields when none matches. A caller either asks for one field and
 * gets its table entry, or takes an index to walk a record by group code. The indexes are built
 * from the same tables on first use and keep views of them, so both ways find the same entry for a
 * field.
 */
#include "host/dxf/FieldTable.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <utility>

namespace ky::dxf {

namespace {

constexpr std::string_view kEntity = "AcDbEntity";
constexpr std::string_view kText = "AcDbText";

// The copies run left to right, as a comma fold does, so `next` is where each part begins. TEXT
// joins 10, 12 and 1 entries into 23, with its own fields from entry 10 on.
template <std::size_t... N>
constexpr auto join(const std::array<FieldCode, N>&... parts) {
  std::array<FieldCode, (N + ...)> joined{};
  std::size_t next = 0;
  ((std::copy(parts.begin(), parts.end(), joined.begin() + next), next += N), ...);
  return joined;
}

constexpr std::array<FieldCode, 10> kEntityFields = {{
    {Field::Layer, kEntity, 8},
    {Field::Linetype, kEntity, 6},
    {Field::ColorIndex, kEntity, 62},
    {Field::TrueColor, kEntity, 420},
    {Field::ColorName, kEntity, 430},
    {Field::Lineweight, kEntity, 370},
    {Field::PlotStyle, kEntity, 390},
    {Field::PlotStyleType, kEntity, 380},
    {Field::Visibility, kEntity, 60},
    {Field::PaperSpace, kEntity, 67},
}};

// The vertical alignment is left out, since TEXT has it at 73 in AcDbText but the attributes at 74
// in their own subclass, where 73 is the field length.
constexpr std::array<FieldCode, 12> kTextFields = {{
    {Field::Thickness, kText, 39},
    {Field::Position, kText, 10},
    {Field::Height, kText, 40},
    {Field::Text, kText, 1},
    {Field::Rotation, kText, 50},
    {Field::WidthFactor, kText, 41},
    {Field::Oblique, kText, 51},
    {Field::Style, kText, 7},
    {Field::Generation, kText, 71},
    {Field::Horizontal, kText, 72},
    {Field::Alignment, kText, 11},
    {Field::Extrusion, kText, 210},
}};

// ATTRIB and ATTDEF keep their own part after the text's; the vertical alignment moves there.
constexpr std::array<FieldCode, 4> attributeFields(std::string_view subclass) {
  return {{{Field::Tag, subclass, 2},
           {Field::AttributeFlags, subclass, 70},
           {Field::FieldLength, subclass, 73},
           {Field::Vertical, subclass, 74}}};
}

constexpr std::array<FieldCode, 11> insertFields(std::string_view subclass) {
  return {{{Field::AttributesFollow, subclass, 66},
           {Field::BlockName, subclass, 2},
           {Field::Position, subclass, 10},
           {Field::ScaleX, subclass, 41},
           {Field::ScaleY, subclass, 42},
           {Field::ScaleZ, subclass, 43},
           {Field::Rotation, subclass, 50},
           {Field::Columns, subclass, 70},
           {Field::Rows, subclass, 71},
           {Field::ColumnSpacing, subclass, 44},
           {Field::RowSpacing, subclass, 45}}};
}

// Serves both an MTEXT record and the text embedded in an attribute. Its codes clash with the
// attribute's own (71 is the attachment here but the generation there), so the embedded fields
// need a table apart from it.
constexpr std::array<FieldCode, 12> mtextFields(std::string_view subclass) {
  return {{{Field::Position, subclass, 10},
           {Field::Height, subclass, 40},
           {Field::Width, subclass, 41},
           {Field::Attachment, subclass, 71},
           {Field::FlowDirection, subclass, 72},
           {Field::Text, subclass, 1},
           {Field::Style, subclass, 7},
           {Field::Direction, subclass, 11},
           {Field::Rotation, subclass, 50},
           {Field::LineSpacingStyle, subclass, 73},
           {Field::LineSpacingFactor, subclass, 44},
           {Field::Extrusion, subclass, 210}}};
}

constexpr std::array<FieldCode, 4> kCircleFields = {{
    {Field::Thickness, "AcDbCircle", 39},
    {Field::Position, "AcDbCircle", 10},
    {Field::Radius, "AcDbCircle", 40},
    {Field::Extrusion, "AcDbCircle", 210},
}};

constexpr auto kTextCodes = join(kEntityFields, kTextFields, std::array<FieldCode, 1>{{{Field::Vertical, kText, 73}}});
constexpr auto kAttribCodes = join(kEntityFields, kTextFields, attributeFields("AcDbAttribute"));
constexpr auto kAttdefCodes = join(kEntityFields, kTextFields, attributeFields("AcDbAttributeDefinition"),
                                   std::array<FieldCode, 1>{{{Field::Prompt, "AcDbAttributeDefinition", 3}}});
constexpr auto kInsertCodes = join(kEntityFields, insertFields("AcDbBlockReference"),
                                   std::array<FieldCode, 1>{{{Field::Extrusion, "AcDbBlockReference", 210}}});
constexpr auto kMInsertCodes = join(kEntityFields, insertFields("AcDbMInsertBlock"),
                                    std::array<FieldCode, 1>{{{Field::Extrusion, "AcDbMInsertBlock", 210}}});
constexpr auto kMTextCodes = join(kEntityFields, mtextFields("AcDbMText"));
constexpr auto kEmbeddedCodes = mtextFields("");
constexpr auto kLineCodes = join(kEntityFields, std::array<FieldCode, 4>{{{Field::Thickness, "AcDbLine", 39},
                                                                          {Field::Start, "AcDbLine", 10},
                                                                          {Field::End, "AcDbLine", 11},
                                                                          {Field::Extrusion, "AcDbLine", 210}}});
constexpr auto kCircleCodes = join(kEntityFields, kCircleFields);
constexpr auto kArcCodes =
    join(kEntityFields, kCircleFields,
         std::array<FieldCode, 2>{{{Field::StartAngle, "AcDbArc", 50}, {Field::EndAngle, "AcDbArc", 51}}});
constexpr auto kPolylineCodes =
    join(kEntityFields, std::array<FieldCode, 6>{{{Field::VertexCount, "AcDbPolyline", 90},
                                                  {Field::PolylineFlags, "AcDbPolyline", 70},
                                                  {Field::ConstantWidth, "AcDbPolyline", 43},
                                                  {Field::Elevation, "AcDbPolyline", 38},
                                                  {Field::Thickness, "AcDbPolyline", 39},
                                                  {Field::Extrusion, "AcDbPolyline", 210}}});
constexpr auto kBlockCodes = join(kEntityFields, std::array<FieldCode, 4>{{{Field::BlockName, "AcDbBlockBegin", 2},
                                                                           {Field::BlockFlags, "AcDbBlockBegin", 70},
                                                                           {Field::Position, "AcDbBlockBegin", 10},
                                                                           {Field::Description, "AcDbBlockBegin", 4}}});

struct TypeCodes {
  std::string_view type;
  std::span<const FieldCode> codes;
};

// The spans point into the arrays above, which last as long as the program. The AcDbMInsertBlock
// codes are found only under "MINSERT"; "INSERT" gives those of AcDbBlockReference.
constexpr TypeCodes kTypes[] = {
    {"TEXT", kTextCodes},       {"ATTRIB", kAttribCodes},       {"ATTDEF", kAttdefCodes}, {"INSERT", kInsertCodes},
    {"MINSERT", kMInsertCodes}, {"MTEXT", kMTextCodes},         {"LINE", kLineCodes},     {"CIRCLE", kCircleCodes},
    {"ARC", kArcCodes},         {"LWPOLYLINE", kPolylineCodes}, {"BLOCK", kBlockCodes},
};

// Gives the field's first entry in table order. The pointer is into the table itself, which lets
// the index constructor compare addresses to tell a first entry from a repeated one.
const FieldCode* findIn(std::span<const FieldCode> codes, Field field) {
  for (const FieldCode& code : codes) {
    if (code.field == field) return &code;
  }
  return nullptr;
}

struct TypeIndex {
  std::string_view type;
  FieldCodeIndex index;
};

// FieldCodeIndex has no default constructor, so the array cannot be made first and filled in a
// loop: the pack builds the elements in place.
template <std::size_t... I>
std::array<TypeIndex, sizeof...(I)> indexTypes(std::index_sequence<I...>) {
  return {{{kTypes[I].type, FieldCodeIndex(kTypes[I].codes)}...}};
}

}  // namespace

// Chains are linked by entry number; kNone ends them and marks the codes and fields a table lacks.
// For ARC, entry 14 is the start angle at code 50, so first(50) and entryOf(StartAngle) give 14
// and next(14) gives kNone.
FieldCodeIndex::FieldCodeIndex(std::span<const FieldCode> codes) : m_codes(codes) {
  // Entry numbers index m_next, which has 64 places, and must stay below kNone. The longest table,
  // that of ATTDEF, has 27 entries.
  assert(codes.size() < m_next.size() && "a field table too large for its index");
  m_first.fill(kNone);
  m_next.fill(kNone);
  m_entry.fill(kNone);
  // Built from the back, so that each chain keeps the table's order. A field is read at its
  // first entry, as fieldCode finds it.
  for (std::size_t i = codes.size(); i-- > 0;) {
    if (findIn(codes, codes[i].field) != &codes[i]) continue;
    auto code = static_cast<std::size_t>(codes[i].code);
    assert(code < m_first.size() && "a field at a group code the index does not cover");
    // The entry goes in front of what the code already holds: were entries 3 and 7 to share a
    // code, 7 would go in first and 3 then point to it, so a walk meets 3 before 7.
    m_next[i] = m_first[code];
    m_first[code] = static_cast<std::uint8_t>(i);
    m_entry[static_cast<std::size_t>(codes[i].field)] = static_cast<std::uint8_t>(i);
  }
}

// The indexes are built once, on the first call, which the language guards when several threads
// arrive together. The reference stays valid to the end of the program, so a caller may keep it.
const FieldCodeIndex& fieldIndexOf(std::string_view type) {
  static const auto indexes = indexTypes(std::make_index_sequence<std::size(kTypes)>());
  static const FieldCodeIndex entityIndex(kEntityFields);
  for (const TypeIndex& entry : indexes) {
    if (entry.type == type) return entry.index;
  }
  return entityIndex;
}

const FieldCodeIndex& embeddedFieldIndex() {
  static const FieldCodeIndex index(kEmbeddedCodes);
  return index;
}

std::span<const FieldCode> fieldCodesOf(std::string_view type) {
  for (const TypeCodes& entry : kTypes) {
    if (entry.type == type) return entry.codes;
  }
  return kEntityFields;
}

// The entry names the subclass that holds the field, which need not be the type's own: the radius
// of an ARC is at 40 in AcDbCircle. For a LINE the radius gives nullptr.
const FieldCode* fieldCode(std::string_view type, Field field) { return findIn(fieldCodesOf(type), field); }

const FieldCode* embeddedFieldCode(Field field) { return findIn(kEmbeddedCodes, field); }

}  // namespace ky::dxf
