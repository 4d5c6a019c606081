#include "host/dxf/DerivedGroups.h"

#include "host/dxf/FieldPatcher.h"
#include "host/dxf/GroupCode.h"
#include "host/dxf/RecordFields.h"

#include <cmath>

namespace ky::dxf {

namespace {

constexpr Field kCommonFields[] = {Field::Layer, Field::Linetype, Field::ColorIndex, Field::Lineweight,
                                   Field::Visibility};
// Angles are not derived: the writer keeps an angle's text while the entity's comes out at the
// same place, and an edit of something else can move it by a rounding (a fit text's rotation is
// taken again from its baseline), which a derived group would write.
constexpr Field kTextFields[] = {Field::Position,    Field::Alignment,     Field::Thickness,  Field::Height,
                                 Field::WidthFactor, Field::Style,         Field::Generation, Field::Horizontal,
                                 Field::Vertical,    Field::Extrusion,     Field::Text,       Field::Tag,
                                 Field::Prompt,      Field::AttributeFlags};
// A reference's block name and its attributes-follow flag wait for the block and the attributes.
constexpr Field kReferenceFields[] = {Field::Position, Field::ScaleX, Field::ScaleY, Field::ScaleZ, Field::Extrusion};
constexpr Field kLineFields[] = {Field::Start, Field::End};
constexpr Field kCircleFields[] = {Field::Position, Field::Radius, Field::Extrusion};

// The fields the writer writes from the entity alone, reading nothing else of what the file had;
// none for kinds whose other groups it reads (polylines, multi-line texts, arrays).
std::span<const Field> shapeFieldsOf(const KyDbEntity& entity) {
  if (auto* attribute = KyDbAttribute::cast(&entity))
    return attribute->isMTextAttribute() ? std::span<const Field>() : kTextFields;
  if (auto* definition = KyDbAttributeDefinition::cast(&entity))
    return definition->isMTextAttributeDefinition() ? std::span<const Field>() : kTextFields;
  if (KyDbText::cast(&entity)) return kTextFields;
  if (KyDbMInsertBlock::cast(&entity)) return {};
  if (KyDbBlockReference::cast(&entity)) return kReferenceFields;
  if (KyDbLine::cast(&entity)) return kLineFields;
  if (KyDbCircle::cast(&entity)) return kCircleFields;
  return {};
}

constexpr std::int16_t kNotDerived = -1;
// A group of a few bytes saves less than checking it costs; where records repeat it, they share
// it as text.
constexpr std::size_t kShortestDerived = 4;

bool isPoint(Field field) {
  return field == Field::Position || field == Field::Alignment || field == Field::Start || field == Field::End ||
         field == Field::Extrusion;
}

// How the writer would spell the group's value as the file did, if it can: numbers in one of
// the spellings it knows, whole numbers without blanks or signs, any text.
std::optional<std::uint8_t> spellingOf(const Tag& tag) {
  if (!isValidGroupCode(tag.code)) return std::nullopt;
  std::string_view text = tag.value.view();
  switch (valueTypeOf(tag.code)) {
    case ValueType::String:
      return 0;
    case ValueType::Double: {
      // A negative zero keeps its text: an edit that takes the value again as 0 would write it
      // without the sign, where the writer keeps a number that equals the file's.
      std::optional<double> value = parseDouble(text);
      if (value && *value == 0 && std::signbit(*value)) return std::nullopt;
      return numberSpellingOf(text);
    }
    case ValueType::Int16:
    case ValueType::Int32:
    case ValueType::Int64:
    case ValueType::Bool: {
      std::optional<std::int64_t> value = parseInteger(text);
      if (value && std::to_string(*value) == text) return 0;
      return std::nullopt;
    }
    case ValueType::Handle:
    case ValueType::Binary:
      break;
  }
  return std::nullopt;
}

}  // namespace

// The handle and owner stand before the first subclass marker, the owner outside 102 groups.
bool DerivedGroups::deriveHandles(std::span<const Tag> main, std::optional<std::string_view> ownerHandle) {
  bool derivedAny = false;
  bool handleSeen = false;
  bool ownerSeen = false;
  bool inGroup = false;
  for (std::size_t i = 1; i < main.size() && main[i].code != 100; ++i) {
    std::string_view text = main[i].value.view();
    if (main[i].code == 102) {
      inGroup = text.starts_with("{");
    } else if (main[i].code == 5 && !handleSeen) {
      handleSeen = true;
      std::optional<KyDbHandle> value = KyDbHandle::fromText(text);
      if (value && value->text() == text) {
        m_derived[i].value = TagValue::derived(0);
        derivedAny = true;
      }
    } else if (main[i].code == 330 && !inGroup && !ownerSeen) {
      ownerSeen = true;
      if (ownerHandle && text == *ownerHandle) {
        m_derived[i].value = TagValue::derived(0);
        derivedAny = true;
      }
    }
  }
  return derivedAny;
}

db::RawTag rawTagOf(const Tag& tag) {
  bool derived = tag.value.isDerived();
  return db::RawTag{tag.code, tag.value.view(), derived, derived ? tag.value.spelling() : std::uint8_t{0}};
}

std::optional<db::RawTags> DerivedGroups::of(const KyDbEntity& entity, std::span<const Tag> main,
                                             const RecordFields& fields, std::optional<std::string_view> ownerHandle) {
  std::span<const Field> shapeFields = shapeFieldsOf(entity);
  if (shapeFields.empty()) return std::nullopt;
  if (fields.hasEmbeddedObject()) return std::nullopt;
  // The spelling of each group to derive, found before the groups are copied, so that the text
  // of a derived one is not.
  m_spellings.assign(main.size(), kNotDerived);
  bool any = false;
  auto derive = [&](std::size_t index) {
    if (main[index].value.size() < kShortestDerived) return;
    if (std::optional<std::uint8_t> spelling = spellingOf(main[index])) {
      m_spellings[index] = *spelling;
      any = true;
    }
  };
  auto deriveField = [&](Field field) {
    std::optional<std::size_t> index = fields.find(field, Part::Main);
    if (!index) return;
    derive(*index);
    for (std::size_t axis = 1; isPoint(field) && axis < 3; ++axis) {
      std::size_t at = *index + axis;
      if (at < main.size() && main[at].code == main[*index].code + 10 * static_cast<int>(axis)) derive(at);
    }
  };
  for (Field field : kCommonFields) deriveField(field);
  for (Field field : shapeFields) deriveField(field);
  TagList& derived = m_derived;
  derived.clear();
  for (std::size_t i = 0; i < main.size(); ++i) {
    if (m_spellings[i] == kNotDerived)
      derived.push_back(main[i]);
    else
      derived.push_back(Tag{main[i].code, TagValue::derived(static_cast<std::uint8_t>(m_spellings[i]))});
  }
  if (any && !writesBack(entity, main)) return std::nullopt;
  if (!deriveHandles(main, ownerHandle) && !any) return std::nullopt;
  m_packing.clear();
  for (const Tag& tag : derived) m_packing.push_back(rawTagOf(tag));
  return sharedCopy(m_packing);
}

// What the writer makes of the derived groups is compared with the file's; those it spells
// otherwise keep their text, and a record whose groups it moves keeps all of them. The other
// groups come out as they would without derived ones, so they are not looked at.
bool DerivedGroups::writesBack(const KyDbEntity& entity, std::span<const Tag> main) {
  DerivedCheck check{main, {}};
  patchEntity(entity, m_derived, PatchContext{m_names, m_noPlotStyles, &check});
  if (m_derived.size() != main.size()) return false;
  for (std::size_t i : check.differing) m_derived[i] = main[i];
  return true;
}

db::RawTags DerivedGroups::sharedCopy(const db::RawTags& tags) {
  db::RawTags& recent = m_recent[tags.hash() % m_recent.size()];
  if (!(recent == tags)) recent = tags.shared();
  return recent;
}

}  // namespace ky::dxf
