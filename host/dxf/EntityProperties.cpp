/*
 * Fills a new entity from the groups of its DXF record. readEntityProperties sets layer, linetype,
 * color, lineweight and visibility first, then reads what belongs to the entity's class, and hands
 * classes without text to readShapeProperties. Names are resolved to object ids through FileNames;
 * one that is not found leaves a gap that isIncomplete detects, to be settled when the drawing is
 * completed. Missing groups get fixed fallbacks or keep the entity's own value, and
 * EntityPatch.cpp counts on the same fallbacks when writing.
 */
#include "host/db/EntityCoordinates.h"
#include "host/dxf/DrawingLoader.h"

#include "host/dxf/CaretEscapes.h"
#include "host/dxf/GroupCode.h"
#include "host/dxf/TextCodec.h"

#include <numbers>

namespace ky::dxf {

namespace {

// A missing style group falls back to defaultTextStyle, so an attribute can take the style of its
// embedded text. The id may be null when the table lacks the name; isIncomplete tests for that.
KyDbObjectId styleNamed(const RecordFields& tags, Field field, Part part, FileNames& names) {
  std::optional<std::string_view> name = readText(tags, field, part);
  return names.find(FileNames::Table::TextStyle, name ? *name : defaultTextStyle(tags));
}

void readColor(KyDbEntity& entity, const RecordFields& tags) {
  KyCmColor color;
  std::int64_t index = readInteger(tags, Field::ColorIndex).value_or(256);
  // A negative index counts by its size, so -3 sets color 3.
  color.setColorIndex(index < 0 ? -index : index);
  if (std::optional<std::int64_t> rgb = readInteger(tags, Field::TrueColor)) {
    // The value packs red, green and blue from the high byte down: 0xFF8000 gives 255, 128, 0. It
    // is applied after the index so that the true color wins.
    color.setRGB(static_cast<std::uint8_t>(*rgb >> 16), static_cast<std::uint8_t>(*rgb >> 8),
                 static_cast<std::uint8_t>(*rgb));
    // The index kept beside a true color has to lie in 1 to 255; a missing group reads as 256 and
    // so becomes 7.
    color.setTrueColorIndex(static_cast<std::int16_t>(index >= 1 && index <= 255 ? index : 7));
  }
  if (std::optional<std::string_view> name = readText(tags, Field::ColorName)) {
    std::u16string full = textOf(*name);
    // The part before the first dollar sign is the second argument of setNames: "BOOK$RED" gives
    // the names "RED" and "BOOK".
    std::size_t dollar = full.find(u'$');
    if (dollar == std::u16string::npos)
      color.setNames(full, u"");
    else
      color.setNames(full.substr(dollar + 1), full.substr(0, dollar));
  }
  entity.setColor(color, false);
}

void readCommon(KyDbEntity& entity, const RecordFields& tags, FileNames& names) {
  readLayerAndLinetype(entity, tags, names);
  readColor(entity, tags);
  // A missing or out-of-range weight leaves the one the entity was created with.
  if (std::optional<KyDb::LineWeight> weight = lineWeightOf(readInteger(tags, Field::Lineweight)))
    entity.setLineWeight(*weight, false);
  if (readInteger(tags, Field::Visibility).value_or(0) == 1) entity.setVisibility(KyDb::kInvisible, false);
}

// The file has a text's points in the text's own coordinate system; the database, in the world.
void readText(KyDbText& text, const RecordFields& tags, FileNames& names) {
  // The normal comes first because the coordinate system that converts both points is built from
  // it.
  text.setNormal(toVector(readPoint(tags, Field::Extrusion), KyGeVector3d::kZAxis));
  ky::db::Ecs ecs(text.normal());
  KyGePoint3d position = toPoint(readPoint(tags, Field::Position));
  text.setPosition(ecs.toWorld(position));
  // The fallback is the position in the text's own coordinates, before conversion, so both points
  // go through toWorld exactly once.
  text.setAlignmentPoint(ecs.toWorld(toPoint(readPoint(tags, Field::Alignment), position)));
  text.setThickness(readDouble(tags, Field::Thickness).value_or(0));
  // A record without a height keeps the one the new text was constructed with.
  text.setHeight(readDouble(tags, Field::Height).value_or(text.height()));
  text.setRotation(radiansOf(readDouble(tags, Field::Rotation).value_or(0)));
  text.setOblique(radiansOf(readDouble(tags, Field::Oblique).value_or(0)));
  text.setWidthFactor(readDouble(tags, Field::WidthFactor).value_or(1));
  text.setTextStyle(styleNamed(tags, Field::Style, Part::Main, names));
  std::int64_t generation = readInteger(tags, Field::Generation).value_or(0);
  // The bits are independent: 2 mirrors in X, 4 in Y, and 6 in both.
  text.mirrorInX((generation & 2) != 0);
  text.mirrorInY((generation & 4) != 0);
  text.setHorizontalMode(horizontalModeOf(readInteger(tags, Field::Horizontal)).value_or(KyDb::kTextLeft));
  text.setVerticalMode(verticalModeOf(readInteger(tags, Field::Vertical)).value_or(KyDb::kTextBase));
  text.setTextString(textOf(readText(tags, Field::Text).value_or("")).c_str());
}

// Serves both a standalone MTEXT and the text embedded in an attribute; part selects which groups
// of the record are searched. Points are taken as world coordinates, with no Ecs conversion.
void readMText(KyDbMText& mtext, const RecordFields& tags, Part part, FileNames& names) {
  mtext.setLocation(toPoint(readPoint(tags, Field::Position, part)));
  mtext.setNormal(toVector(readPoint(tags, Field::Extrusion, part), KyGeVector3d::kZAxis));
  // An explicit direction takes precedence and the rotation is then ignored; with neither group
  // the entity keeps its own direction.
  if (std::optional<Point3> direction = readPoint(tags, Field::Direction, part))
    mtext.setDirection(toVector(direction, KyGeVector3d::kXAxis));
  else if (std::optional<double> rotation = readDouble(tags, Field::Rotation, part))
    mtext.setRotation(radiansOf(*rotation));
  mtext.setTextHeight(readDouble(tags, Field::Height, part).value_or(mtext.textHeight()));
  mtext.setWidth(readDouble(tags, Field::Width, part).value_or(0));
  std::int64_t attachment = readInteger(tags, Field::Attachment, part).value_or(1);
  // Checked before the cast so that a value such as 0 or 12 never becomes an attachment point; the
  // entity then keeps its own.
  if (attachment >= 1 && attachment <= 9) mtext.setAttachment(static_cast<KyDbMText::AttachmentPoint>(attachment));
  mtext.setTextStyle(styleNamed(tags, Field::Style, part, names));
  mtext.setLineSpacingFactor(readDouble(tags, Field::LineSpacingFactor, part).value_or(1));
  mtext.setContents(textOf(readMTextContents(tags.tags(), part)).c_str());
}

// The multi-line text an attribute embeds, with the attribute's own entity properties.
template <class Attribute>
void readEmbeddedMText(Attribute& attribute, const RecordFields& tags, FileNames& names) {
  if (!tags.hasEmbeddedObject()) return;
  // A local object that lives only until this function returns; the setter receives its address.
  KyDbMText mtext;
  readMText(mtext, tags, Part::Embedded, names);
  if constexpr (std::is_same_v<Attribute, KyDbAttribute>)
    attribute.setMTextAttribute(&mtext);
  else
    attribute.setMTextAttributeDefinition(&mtext);
}

}  // namespace

// A missing or unknown layer name leaves the layer as it was, while a missing linetype is looked
// up as ByLayer. Safe to rely on only after isIncomplete has been consulted, since either lookup
// can fail.
void readLayerAndLinetype(KyDbEntity& entity, const RecordFields& tags, FileNames& names) {
  if (std::optional<std::string_view> layer = readText(tags, Field::Layer)) {
    KyDbObjectId layerId = names.find(FileNames::Table::Layer, *layer);
    if (!layerId.isNull()) entity.setLayer(layerId, false, true);
  }
  KyDbObjectId linetypeId = names.find(FileNames::Table::Linetype, readText(tags, Field::Linetype).value_or("ByLayer"));
  if (!linetypeId.isNull()) entity.setLinetype(linetypeId, false);
}

// Like the two mode conversions below, returns nothing for a missing or out-of-range value, which
// leaves the choice of fallback to the caller.
std::optional<KyDb::LineWeight> lineWeightOf(std::optional<std::int64_t> value) {
  if (!value || *value < KyDb::kLnWtByLwDefault || *value > KyDb::kLnWt211) return std::nullopt;
  return static_cast<KyDb::LineWeight>(*value);
}

std::optional<KyDb::TextHorzMode> horizontalModeOf(std::optional<std::int64_t> value) {
  if (!value || *value < KyDb::kTextLeft || *value > KyDb::kTextFit) return std::nullopt;
  return static_cast<KyDb::TextHorzMode>(*value);
}

std::optional<KyDb::TextVertMode> verticalModeOf(std::optional<std::int64_t> value) {
  if (!value || *value < KyDb::kTextBase || *value > KyDb::kTextTop) return std::nullopt;
  return static_cast<KyDb::TextVertMode>(*value);
}

// The style a record means when its main style group is missing: that of the embedded text if it
// names one, otherwise Standard. patchText uses it as well, so reading and writing agree on what
// the absent group stands for.
std::string_view defaultTextStyle(const RecordFields& tags) {
  std::optional<std::string_view> embedded;
  if (tags.hasEmbeddedObject()) embedded = readText(tags, Field::Style, Part::Embedded);
  return embedded.value_or("Standard");
}

// Most values hold neither kind of escape, and are converted as they stand.
std::u16string textOf(std::string_view value) {
  if (value.find('^') == std::string_view::npos && value.find("\\U+") == std::string_view::npos) return toUtf16(value);
  // Carets are decoded first, so a caret produced by a Unicode escape stays literal: \U+005EJ
  // becomes the characters ^J and not a line break.
  return toUtf16(decodeUnicodeEscapes(decodeCarets(value)));
}

// Angles are degrees in the file and radians in the database: 90 becomes about 1.5708. degreesOf
// is the inverse.
double radiansOf(double degrees) { return degrees * std::numbers::pi / 180.0; }

void readEntityProperties(KyDbEntity& entity, const RecordFields& tags, FileNames& names) {
  readCommon(entity, tags, names);
  // The derived text classes come before KyDbText, whose cast would also accept them and skip
  // their tags, flags and embedded text.
  if (auto* attribute = KyDbAttribute::cast(&entity)) {
    readText(*attribute, tags, names);
    attribute->setTag(textOf(readText(tags, Field::Tag).value_or("")).c_str());
    attribute->setAttributeFlags(static_cast<int>(readInteger(tags, Field::AttributeFlags).value_or(0)));
    readEmbeddedMText(*attribute, tags, names);
  } else if (auto* definition = KyDbAttributeDefinition::cast(&entity)) {
    readText(*definition, tags, names);
    definition->setTag(textOf(readText(tags, Field::Tag).value_or("")).c_str());
    definition->setPrompt(textOf(readText(tags, Field::Prompt).value_or("")).c_str());
    definition->setAttributeFlags(static_cast<int>(readInteger(tags, Field::AttributeFlags).value_or(0)));
    readEmbeddedMText(*definition, tags, names);
  } else if (auto* text = KyDbText::cast(&entity)) {
    readText(*text, tags, names);
  } else if (auto* mtext = KyDbMText::cast(&entity)) {
    readMText(*mtext, tags, Part::Main, names);
  } else {
    // Also reached by the KyDbUnknownEntity that newEntity creates for types it does not model.
    readShapeProperties(entity, tags);
  }
}

}  // namespace ky::dxf
