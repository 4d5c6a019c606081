/*
 * Turns one property of an already open entity into the text that scripts compare, or into a
 * message that the entity has no such property. entityValue picks the reader for the property;
 * helpers then cast the entity to the class that has the value, and a failed cast becomes the
 * message. The small formatting functions fix how numbers, points, flags, angles and colors are
 * spelled, which has to fit the shapes in the property table. The entity itself is only read here,
 * and opening and closing it is left to the caller.
 */
#include "host/shell/EntityValues.h"

#include <charconv>
#include <numbers>

#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbBlockTableRecord.h"
#include "host/db/KyDbField.h"
#include "host/db/KyDbMText.h"
#include "host/db/KyDbSymbolTables.h"
#include "host/db/OpenObject.h"
#include "host/shell/ScriptText.h"

namespace ky::shell {
namespace {

using Reading = PropertyReading;

// The empty second member means that there is no problem to report.
Reading value(std::u16string text) { return {std::move(text), {}}; }

// Without a precision, to_chars writes the shortest text that reads back as the same double,
// whatever the locale: 2.0 becomes "2" and 0.1 becomes "0.1". Such a text has at most 24
// characters, so the buffer cannot run out, and it is plain ASCII, so the conversion from UTF-8
// has a value to dereference.
std::u16string number(double x) {
  char buffer[40];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
  return *fromUtf8(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

std::u16string point(const KyGePoint3d& p) { return number(p.x) + u"," + number(p.y) + u"," + number(p.z); }

std::u16string yesNo(bool flag) { return flag ? u"yes" : u"no"; }
// Scripts write angles in degrees: a rotation of pi/2 radians reads "90". Rounding left over from
// the conversion is covered by the 1e-6 tolerance for numbers.
std::u16string degrees(double radians) { return number(radians * 180.0 / std::numbers::pi); }

// Takes over a text that the database allocated for its caller.
std::u16string owned(KyChar* text) {
  // The copy has to come before the delete; a null text reads as empty.
  std::u16string result = text ? text : u"";
  kyutDelString(text);
  return result;
}

// A color with R,G,B parts reads like "255,0,0" and an indexed one like "1". The two words must
// stay as fitsShape spells them, since they are compared as text.
std::u16string color(const KyCmColor& color) {
  if (color.isByLayer()) return u"bylayer";
  if (color.isByBlock()) return u"byblock";
  if (color.isByColor()) return number(color.red()) + u"," + number(color.green()) + u"," + number(color.blue());
  return number(color.colorIndex());
}

// An id that cannot be opened gives an empty name, not an error. The name is copied while the
// record is open, and the close pairs with the successful open.
std::u16string recordName(KyDbObjectId id) {
  KyDbSymbolTableRecord* record = nullptr;
  if (kydbOpenObject(record, id, KyDb::kForRead) != Qarn::eOk) return {};
  std::u16string name = record->nameConst();
  record->close();
  return name;
}

// Read without opening: the editor holds an attribute's field open for write while its dialog
// is open, and the field is in the drawing all the same.
std::u16string fieldCode(const KyDbEntity& entity) {
  const KyDbField* field = entity.hasFields() ? entity.fieldInternal(u"TEXT") : nullptr;
  // A word instead of an empty text lets a script state that there is no field.
  if (field == nullptr) return u"none";
  return field->getFieldCode(KyDbField::kAddMarkers).str();
}

// For a tag asked of a plain text this gives "a TEXT has no tag", with the property spelled as in
// scripts.
Reading notApplicable(const KyDbEntity& entity, Property property) {
  return {std::nullopt, "a " + entityTypeName(entity) + " has no " + propertyInfo(property).name};
}

// `read` runs only when the cast succeeds, so the lambdas passed in need no null check.
template <class Read>
Reading onText(const KyDbEntity& entity, Property property, Read read) {
  auto* text = KyDbText::cast(&entity);
  return text ? value(read(*text)) : notApplicable(entity, property);
}

// The multi-line text of an MTEXT, or of a multi-line attribute; null for others.
const KyDbMText* multiLine(const KyDbEntity& entity) {
  auto* attribute = KyDbAttribute::cast(&entity);
  // This comes before the plain MTEXT cast because the multi-line text is a separate object held
  // by the attribute.
  if (attribute && attribute->isMTextAttribute()) return attribute->getMTextAttributeConst();
  return KyDbMText::cast(&entity);
}

template <class Read>
Reading onMultiLine(const KyDbEntity& entity, Property property, Read read) {
  const KyDbMText* mtext = multiLine(entity);
  return mtext ? value(read(*mtext)) : notApplicable(entity, property);
}

// Attributes and attribute definitions share these but no base class that has them.
template <class Read>
Reading onAttribute(const KyDbEntity& entity, Property property, Read read) {
  if (auto* attribute = KyDbAttribute::cast(&entity)) return value(read(*attribute));
  if (auto* definition = KyDbAttributeDefinition::cast(&entity)) return value(read(*definition));
  return notApplicable(entity, property);
}

Reading contents(const KyDbEntity& entity) {
  // Multi-line text is tried first, so a multi-line attribute answers with its MTEXT contents and
  // not with its single-line text string.
  if (const KyDbMText* mtext = multiLine(entity)) return value(mtext->contentsConst());
  return onText(entity, Property::Value, [](auto& t) { return std::u16string(t.textStringConst()); });
}

Reading position(const KyDbEntity& entity) {
  // A block reference has a position but is no text, so it is handled before onText would refuse
  // it.
  if (auto* reference = KyDbBlockReference::cast(&entity)) return value(point(reference->position()));
  return onText(entity, Property::Position, [](auto& t) { return point(t.position()); });
}

}  // namespace

// Layer, linetype, annotative, color, lineweight, plot style and field are read from the base
// entity and so apply to any entity; the other properties depend on a cast and may be refused.
PropertyReading entityValue(const KyDbEntity& entity, Property p) {
  switch (p) {
    case Property::Value:
      return contents(entity);
    case Property::Tag:
      return onAttribute(entity, p, [](auto& a) { return std::u16string(a.tagConst()); });
    case Property::Height:
      return onText(entity, p, [](auto& t) { return number(t.height()); });
    case Property::Rotation:
      return onText(entity, p, [](auto& t) { return degrees(t.rotation()); });
    case Property::Oblique:
      return onText(entity, p, [](auto& t) { return degrees(t.oblique()); });
    case Property::WidthFactor:
      return onText(entity, p, [](auto& t) { return number(t.widthFactor()); });
    case Property::Style:
      // The text holds only the id of its style, so the name is looked up in the style's record.
      return onText(entity, p, [](auto& t) { return recordName(t.textStyle()); });
    case Property::Layer:
      return value(owned(entity.layer()));
    case Property::Linetype:
      return value(owned(entity.linetype()));
    case Property::Horizontal:
      return onText(entity, p, [](auto& t) { return number(t.horizontalMode()); });
    case Property::Vertical:
      return onText(entity, p, [](auto& t) { return number(t.verticalMode()); });
    case Property::Attachment:
      return onMultiLine(entity, p, [](auto& m) { return number(m.attachment()); });
    case Property::Position:
      return position(entity);
    case Property::Alignment:
      return onText(entity, p, [](auto& t) { return point(t.alignmentPoint()); });
    case Property::Backwards:
      return onText(entity, p, [](auto& t) { return yesNo(t.isMirroredInX()); });
    case Property::UpsideDown:
      return onText(entity, p, [](auto& t) { return yesNo(t.isMirroredInY()); });
    case Property::Annotative:
      return value(yesNo(entity.annotativeFlag()));
    case Property::Invisible:
      return onAttribute(entity, p, [](auto& a) { return yesNo(a.isInvisible()); });
    case Property::Constant:
      return onAttribute(entity, p, [](auto& a) { return yesNo(a.isConstant()); });
    case Property::Color:
      return value(color(entity.color()));
    case Property::Lineweight:
      return value(number(entity.lineWeight()));
    case Property::PlotStyle:
      return value(owned(entity.plotStyleName()));
    case Property::MTextWidth:
      return onMultiLine(entity, p, [](auto& m) { return number(m.width()); });
    case Property::Field:
      return value(fieldCode(entity));
  }
  // Each enumerator returns in the switch, so only a value outside the enum gets here.
  return notApplicable(entity, p);
}

// The attribute classes are tested before TEXT, so an attribute that also casts to KyDbText is
// still called ATTRIB. A class with no test here answers with its own class name.
std::string entityTypeName(const KyDbEntity& entity) {
  if (KyDbAttribute::cast(&entity)) return "ATTRIB";
  if (KyDbAttributeDefinition::cast(&entity)) return "ATTDEF";
  if (KyDbBlockReference::cast(&entity)) return "INSERT";
  if (KyDbMText::cast(&entity)) return "MTEXT";
  if (KyDbText::cast(&entity)) return "TEXT";
  return toUtf8(entity.isA()->name());
}

// The name belongs to the block definition, so it is read from the record the reference points to.
std::u16string blockName(const KyDbBlockReference& reference) { return recordName(reference.blockTableRecord()); }

}  // namespace ky::shell
